/*
 * Alternates a visit, played one second per step, with a single step that passes the whole
 * absence.
 */
#include "sim/IdleStrategy.h"

#include <algorithm>

#include "sim/BalanceWorld.h"
#include "sim/GreedyStrategy.h"

namespace {
double AwayShare(double awaySeconds, int visitSeconds) {
  const double cycle = awaySeconds + visitSeconds;
  return cycle > 0 ? awaySeconds / cycle : 0;
}
}  // namespace

// The visit comes out of the interval: 4 hours and 120 s leave 14280 s away, a share of about
// 0.99.
IdleStrategy::IdleStrategy(double hoursAway, int visitSeconds)
    : awaySeconds(std::max(0.0, hoursAway * 3600.0 - std::max(1, visitSeconds))),
      visitSeconds(std::max(1, visitSeconds)), shopper(AwayShare(awaySeconds, std::max(1, visitSeconds))) {}

void IdleStrategy::Step(BalanceWorld& world) {
  if (visited < visitSeconds) {
    GreedyStrategy::PlayOneSecond(world, shopper);
    ++visited;
    return;
  }
  world.Away(awaySeconds);
  visited = 0;
}
