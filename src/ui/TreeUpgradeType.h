#pragma once
#include <cstdint>

// How many levels an upgrade press buys: one, up to ten, or as many as the balance affords.
enum class TreeUpgradeType : int32_t { X1 = 0, X10 = 1, Max = 2 };

// The stored mode; a value that is none of them counts as X1.
inline TreeUpgradeType TreeUpgradeTypeFromStored(int stored) {
  if (stored == static_cast<int>(TreeUpgradeType::X10)) return TreeUpgradeType::X10;
  if (stored == static_cast<int>(TreeUpgradeType::Max)) return TreeUpgradeType::Max;
  return TreeUpgradeType::X1;
}
inline const char* TreeUpgradeTypeName(TreeUpgradeType type) {
  return type == TreeUpgradeType::X10 ? "X10" : type == TreeUpgradeType::Max ? "Max" : "X1";
}
