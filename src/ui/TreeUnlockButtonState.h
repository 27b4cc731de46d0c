#pragma once
#include <cstdint>

// What a locked tree's unlock button shows.
enum class TreeUnlockButtonState : int32_t { CanUnlock = 0, EnoughLevel = 1, NotEnoughlevel = 2 };
