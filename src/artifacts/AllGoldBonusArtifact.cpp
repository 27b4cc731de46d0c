/*
 * Turns the level into the production bonus: level 3 gives 15, shown as "15%" and stored in
 * Formula.
 */
#include "artifacts/AllGoldBonusArtifact.h"

#include "economy/Formula.h"

std::string AllGoldBonusArtifact::Description() const {
  const double value = GetCurrentValue();
  return "Product earnings increase <color=#31BE63>" + ValueText(value) + "% </color>";
}

void AllGoldBonusArtifact::UpgadeValue() { Formula::AllGoldBonusArtifactValue = GetCurrentValue(); }
