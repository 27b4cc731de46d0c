#pragma once
// The price curve of the critical boost: n^2.25 x 900 coins per level, before the price factor.
#include "boosters/BoosterUpgrader.h"

class CriticalBoostUpgrader : public BoosterUpgrader {
 public:
  CriticalBoostUpgrader() : BoosterUpgrader(2.25, 900) {}
};
