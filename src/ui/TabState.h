#pragma once
#include <cstdint>

// What the tab bar shows: one of the three panels, nothing, or the move-trees button.
enum class TabState : int32_t { Tree = 0, PowerUp = 1, Shop = 2, Hide = 3, Move = 4 };

const char* TabStateName(TabState state);
