/*
 * Stores the critical bonus in Formula and describes it with its total: level 3 reads 30%, then
 * 230% in brackets.
 */
#include "artifacts/CriticalDamageChanceArtifact.h"

#include "economy/Formula.h"

std::string CriticalDamageChanceArtifact::Description() const {
  const double value = GetCurrentValue();
  return "+ <color=#31BE63>" + ValueText(value) + "% </color> income critical value (<color=#31BE63>" +
         ValueText(value + 200) + "%</color>)";
}

void CriticalDamageChanceArtifact::UpgadeValue() { Formula::ArtifactCriticalDamageChanceValue = GetCurrentValue(); }
