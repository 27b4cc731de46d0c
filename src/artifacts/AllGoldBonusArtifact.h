#pragma once
// Every production is (100 + 5 x level) percent of itself.
#include "artifacts/AbstractArtifact.h"

class AllGoldBonusArtifact : public AbstractArtifact {
 public:
  std::string Description() const override;
  double GetValue(int n) const override { return 5.0 * n; }
  void UpgadeValue() override;
  std::string AnalyticsCode() const override { return "ALL_GOLD_BONUS"; }
};
