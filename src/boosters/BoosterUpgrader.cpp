/*
 * At price factor 1, gold rain's step from level 4 is 4^2.25 * 500 = 11313.7, rounded to 11314.
 */
#include "boosters/BoosterUpgrader.h"

#include <cmath>

#include "economy/Formula.h"

double BoosterUpgrader::GetBaseCost(int n) const {
  return Formula::Round(std::pow(static_cast<double>(n), exponent) * factor * Formula::PriceMultiplier());
}

double BoosterUpgrader::GetCost(int n) const { return GetBaseCost(n) * Formula::ReducedBoosterUpgradeCost(); }
