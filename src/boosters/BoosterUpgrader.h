#pragma once
// The level and price curve of a booster: the step from level n costs
// round(n^exponent * factor * m) times the booster discount, m being the configuration's price
// factor. The discount applies after the rounding, so a discounted price may have a fraction.
#include "economy/Upgrader.h"

class BoosterUpgrader : public Upgrader {
 public:
  BoosterUpgrader(double exponent, double factor) : exponent(exponent), factor(factor) {}
  // Before the discount.
  double GetBaseCost(int n) const;
  double GetCost(int n) const override;
  using Upgrader::GetCost;

 private:
  double exponent;
  double factor;
};
