#pragma once
// Booster upgrade prices are (100 - 2 x level) percent of themselves; the coin balance is
// announced again so that the prices shown follow.
#include "artifacts/AbstractArtifact.h"

class ReducedBoosterUpgradeCostArtifact : public AbstractArtifact {
 public:
  std::string Description() const override;
  double GetValue(int n) const override { return 2.0 * n; }
  void UpgadeValue() override;
  std::string AnalyticsCode() const override { return "REDUCE_BOOSTER"; }
};
