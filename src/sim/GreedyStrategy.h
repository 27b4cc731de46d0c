#pragma once
// Always in the game: levels up as soon as the meter is full, fires every booster that is ready
// and buys whatever pays back fastest.
#include "sim/PaybackShopper.h"
#include "sim/Strategy.h"

class GreedyStrategy : public Strategy {
 public:
  std::string Name() const override { return "greedy"; }
  void Step(BalanceWorld& world) override;

  // The moves of one second in the game, shared by the other strategies.
  static void PlayOneSecond(BalanceWorld& world, const PaybackShopper& shopper);

 private:
  PaybackShopper shopper;
};
