#pragma once
// The price curve of the scarecrow: n^2.25 x 1000 coins per level, before the price factor.
#include "boosters/BoosterUpgrader.h"

class ScareCrowUpgrader : public BoosterUpgrader {
 public:
  ScareCrowUpgrader() : BoosterUpgrader(2.25, 1000) {}
};
