#pragma once
// The price curve of the ghost farmer: n^2.55 x 750 coins per level, before the price factor.
#include "boosters/BoosterUpgrader.h"

class GhostFarmerUpgrader : public BoosterUpgrader {
 public:
  GhostFarmerUpgrader() : BoosterUpgrader(2.55, 750) {}
};
