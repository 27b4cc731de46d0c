#pragma once
// The player who opens the game every few hours: collects the offline earnings, plays a short
// visit like the greedy player (also buying the scarecrow, which pays while away) and leaves.
#include "sim/PaybackShopper.h"
#include "sim/Strategy.h"

class IdleStrategy : public Strategy {
 public:
  IdleStrategy(double hoursAway, int visitSeconds);
  std::string Name() const override { return "idle"; }
  void Step(BalanceWorld& world) override;

 private:
  double awaySeconds;
  int visitSeconds;
  int visited = 0;
  PaybackShopper shopper;
};
