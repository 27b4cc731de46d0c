/*
 * Sets the tree discount first and announces the coin balance second, so labels reacting to the
 * announcement find the new modifier.
 */
#include "artifacts/ReducedTreeUpgradeCostArtifact.h"

#include "economy/Formula.h"

std::string ReducedTreeUpgradeCostArtifact::Description() const {
  const double value = GetCurrentValue();
  return "- <color=#31BE63>" + ValueText(value) + "% </color> tree upgrade cost";
}

void ReducedTreeUpgradeCostArtifact::UpgadeValue() {
  Formula::ReducedTreeUpgradeCostValue = GetCurrentValue();
  AnnounceCoins();
}
