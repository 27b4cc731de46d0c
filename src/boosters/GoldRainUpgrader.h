#pragma once
// The price curve of the gold rain: n^2.25 x 500 coins per level, before the price factor.
#include "boosters/BoosterUpgrader.h"

class GoldRainUpgrader : public BoosterUpgrader {
 public:
  GoldRainUpgrader() : BoosterUpgrader(2.25, 500) {}
};
