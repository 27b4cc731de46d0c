#pragma once
// The shopping rule the strategies share: among everything on offer, buy what pays back fastest
// (its price over the coins a second it adds), and when that is not affordable yet, save for it.
// Gains are read off the models: a tree's production at the next level, a new planting's at its
// first, a booster's longer period over its recharge, an artifact's bonus.
#include <vector>

#include "sim/Purchase.h"

class BalanceWorld;

class PaybackShopper {
 public:
  // `awayShare`: the part of the time the player is away: the scarecrow pays for it, the timed
  // boosters are not fired in it.
  explicit PaybackShopper(double awayShare = 0) : awayShare(awayShare) {}

  // Everything on offer now with a gain; unaffordable ones included.
  std::vector<Purchase> Offers(BalanceWorld& world) const;
  // Buys the fastest payback while it is affordable, at most `most` purchases; returns how many.
  int Shop(BalanceWorld& world, int most = 64) const;

 private:
  void TreeOffers(BalanceWorld& world, double production, std::vector<Purchase>& offers) const;
  void BoosterOffers(BalanceWorld& world, double production, std::vector<Purchase>& offers) const;
  void ArtifactOffers(BalanceWorld& world, double production, std::vector<Purchase>& offers) const;

  double awayShare;
};
