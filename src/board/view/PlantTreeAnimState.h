#pragma once
#include <cstdint>

// The animation loop a tree picture is in: plain, or buffed while a booster runs.
enum class PlantTreeAnimState : int32_t { Idle = 0, Buffed = 1 };
