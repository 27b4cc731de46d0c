#pragma once
#include <cstdint>

// Kinds of rewards that fly to a counter; gems have no flying icon.
enum class ObjectFlyType : int32_t { Coin = 0, Relics = 1, Gem = 2 };
