#pragma once
// The level and price curve of an artifact, paid in relics: the purchase made at level n costs
// round(x * (n + 1)^y), so the unlock (n = 0) costs x rounded. No balancing factor and no discount
// apply. Artifacts start locked, at level 0.
#include "economy/Upgrader.h"

class ArtifactUpgrader : public Upgrader {
 public:
  void Wakeup() override { currentLevel = 0; }
  double GetCost(int n) const override;
  using Upgrader::GetCost;

  double x = 1.0;
  double y = 0.0;
};
