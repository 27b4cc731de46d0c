#pragma once
// The greedy player who also taps its most productive tree a number of times every second.
#include "sim/PaybackShopper.h"
#include "sim/Strategy.h"

class TapperStrategy : public Strategy {
 public:
  explicit TapperStrategy(int tapsPerSecond) : tapsPerSecond(tapsPerSecond) {}
  std::string Name() const override { return "tapper"; }
  void Step(BalanceWorld& world) override;

 private:
  int tapsPerSecond;
  PaybackShopper shopper;
};
