#pragma once
#include <cstdint>

// How many levels an upgrade press buys: one, or up to ten.
enum class TreeUpgradeType : int32_t { X1 = 0, X10 = 1 };
