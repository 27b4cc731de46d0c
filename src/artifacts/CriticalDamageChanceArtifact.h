#pragma once
// A critical production gains 10 x level percent points on top of the base critical multiplier.
// The description always adds the shipped base of 200 percent.
#include "artifacts/AbstractArtifact.h"

class CriticalDamageChanceArtifact : public AbstractArtifact {
 public:
  std::string Description() const override;
  double GetValue(int n) const override { return 10.0 * n; }
  void UpgadeValue() override;
  std::string AnalyticsCode() const override { return "CRITICAL_DAMAGE_CHANCE"; }
};
