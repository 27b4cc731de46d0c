/*
 * Prices the steps of one tree type and charges its upgrades to the wallet. Both upgrades check
 * the wallet and the price before the base class moves the level, because a refusal afterwards
 * would leave a level unpaid.
 */
#include "economy/TreeUpgrader.h"

#include <cmath>

#include "core/GameController.h"
#include "economy/Formula.h"
#include "platform/log/Log.h"

double TreeUpgrader::RawCost(int level, int s) const {
  int shifted = Formula::Shifted(level, s, maxLevel, LevelsPerGeneration());
  return Formula::TreeBaseCost(index, shifted, Formula::PriceMultiplier());
}

double TreeUpgrader::GetBaseCost(int level) const { return RawCost(level, seed); }

double TreeUpgrader::GetCost(int level) const {
  // Rounding up comes before the discount: a raw 10.2 at a factor of 0.5 costs 5.5, not 5.1.
  return std::ceil(GetBaseCost(level)) * Formula::ReducedTreeUpgradeCost();
}

double TreeUpgrader::GetBaseCost(int level, int s) const {
  return RawCost(level, s) * Formula::ReducedTreeUpgradeCost();
}

double TreeUpgrader::GetTotalCostFromLevelOne(int level, int s) const {
  double sum = 0.0;
  for (int l = 0; l < level; ++l) sum += GetBaseCost(l, s);
  return sum;
}

double TreeUpgrader::Upgrade() {
  if (!wallet) {
    Log::Error("Tree upgrade {} refused: no wallet to pay it", id);
    return 0.0;
  }
  if (!std::isfinite(GetCost())) {
    Log::Error("Tree upgrade {} refused: its price is not a number", id);
    return 0.0;
  }
  double price = Upgrader::Upgrade();
  wallet->SpendCoin(price);
  return price;
}

double TreeUpgrader::Upgrade(int total) {
  if (!wallet) {
    Log::Error("Tree upgrade {} refused: no wallet to pay it", id);
    return 0.0;
  }
  // The total stops at maxLevel: from 2998 of 3000, ten requested steps are priced and taken as
  // two.
  if (!std::isfinite(GetTotalCost(total))) {
    Log::Error("Tree upgrade {} refused: its price is not a number", id);
    return 0.0;
  }
  double price = Upgrader::Upgrade(total);
  wallet->SpendCoin(price);
  return price;
}
