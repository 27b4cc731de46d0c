/*
 * Writes the booster discount into Formula before announcing the coins; in reverse, listeners
 * could recompute prices with the old discount.
 */
#include "artifacts/ReducedBoosterUpgradeCostArtifact.h"

#include "economy/Formula.h"

std::string ReducedBoosterUpgradeCostArtifact::Description() const {
  const double value = GetCurrentValue();
  return "- <color=#31BE63>" + ValueText(value) + "% </color> booster upgrade cost";
}

void ReducedBoosterUpgradeCostArtifact::UpgadeValue() {
  Formula::ReducedBoosterUpgradeCostValue = GetCurrentValue();
  AnnounceCoins();
}
