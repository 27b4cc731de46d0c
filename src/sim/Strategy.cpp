/*
 * Creates strategies from an exact, case-sensitive name. Make and Names hold the names separately,
 * so a new strategy has to be entered in both.
 */
#include "sim/Strategy.h"

#include "sim/GreedyStrategy.h"
#include "sim/IdleStrategy.h"
#include "sim/TapperStrategy.h"

std::unique_ptr<Strategy> Strategy::Make(const Options& options) {
  if (options.name == "greedy") return std::make_unique<GreedyStrategy>();
  if (options.name == "tapper") return std::make_unique<TapperStrategy>(options.tapsPerSecond);
  if (options.name == "idle") return std::make_unique<IdleStrategy>(options.hoursAway, options.visitSeconds);
  return nullptr;
}

std::vector<std::string> Strategy::Names() { return {"greedy", "tapper", "idle"}; }
