/*
 * Drives a strategy through a fresh BalanceWorld until the simulated days are over and gathers
 * what the report needs. Each round of the loop first samples, watches prices and reports progress
 * for the present moment, then lets the strategy take a step. Simulated time moves only inside
 * that step, so the intervals here are minimum distances and not exact ones. TakeSample and
 * InfinitePrice only read the world.
 */
#include "sim/BalanceRun.h"

#include <cmath>

#include "artifacts/AbstractArtifact.h"
#include "artifacts/ArtifactManager.h"
#include "board/BoardItem.h"
#include "boosters/AbstractPowerup.h"
#include "boosters/PowerUpManager.h"
#include "core/GameController.h"
#include "economy/Formula.h"
#include "economy/LevelManager.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "session/GameSession.h"
#include "sim/BalanceWorld.h"

namespace {
// Prices are looked at once a simulated minute.
constexpr double PriceWatchSeconds = 60;
}  // namespace

BalanceRun::Result BalanceRun::Run(const Settings& settings, std::string& error, const Progress& progress) {
  Result result;
  result.settings = settings;
  std::unique_ptr<Strategy> strategy = Strategy::Make(settings.strategy);
  if (!strategy) {
    error = "unknown strategy '" + settings.strategy.name + "'";
    return result;
  }
  result.strategy = strategy->Name();

  BalanceWorld::Setup setup;
  setup.seed = settings.seed;
  setup.remoteDocuments = settings.remoteDocuments;
  BalanceWorld world(setup, error);
  // The world clears the error before it starts, so text left by the caller does not count as a
  // failure.
  if (!error.empty()) return result;
  result.priceFactor = Formula::PriceMultiplier();
  for (const AbstractPowerup* booster : world.Session().Boosters()->Powerups())
    result.boosterNames.push_back(booster->name);
  for (const AbstractArtifact* artifact : world.Session().Artifacts()->Artifacts())
    result.artifactNames.push_back(artifact->Name);

  const double duration = settings.days * 86400.0;
  // At least one second, since a step of zero would keep the catch-up loop below from ending.
  const double sampleEvery = std::max(1, settings.sampleSeconds);
  double nextSample = 0, nextPriceWatch = 0, nextProgress = 0;
  int level = world.Session().Level().CurrentLevel().Index();
  result.levelReached[level] = 0;
  while (true) {
    const double now = world.Elapsed();
    // A long step yields one sample, not a backlog: a jump from 0 to 28800 seconds with a step of
    // 600 samples once and sets the next at 29400. The second condition makes sure the final state
    // is sampled.
    if (now >= nextSample || now >= duration) {
      result.samples.push_back(TakeSample(world));
      while (nextSample <= now) nextSample += sampleEvery;
    }
    if (!result.overflow && now >= nextPriceWatch) {
      // Only the first overflow is kept, and its time is when it was noticed, not the exact moment
      // it arose.
      if (auto what = InfinitePrice(world)) result.overflow = Overflow{now, *what};
      while (nextPriceWatch <= now) nextPriceWatch += PriceWatchSeconds;
    }
    if (progress && now >= nextProgress) {
      progress(std::min(1.0, now / duration));
      // About 200 calls for a run: over 7 days, one every 3024 simulated seconds at the earliest.
      nextProgress = now + duration / 200;
    }
    if (now >= duration) break;
    // The step has to advance the world's clock, or this loop never ends.
    strategy->Step(world);
    // A step may gain several levels; going from 4 to 7 notes 5, 6 and 7, all at the time the step
    // ended.
    for (int reached = world.Session().Level().CurrentLevel().Index(); level < reached;)
      result.levelReached[++level] = world.Elapsed();
  }
  if (progress) progress(1.0);
  return result;
}

// Levels are listed in the managers' own order, the same walk that gave Run its names, so index i
// means the same booster or artifact in both.
BalanceRun::Sample BalanceRun::TakeSample(BalanceWorld& world) {
  GameSession& session = world.Session();
  Sample sample;
  sample.seconds = world.Elapsed();
  sample.coins = session.Wallet().GetCoin();
  sample.relics = session.Wallet().GetRelics();
  sample.production = world.ProductionPerSecond();
  sample.level = session.Level().CurrentLevel().Index();
  sample.unlockedTypes = session.Trees()->TotalUnlockedTrees();
  sample.floors = world.UnlockedFloors();
  for (const AbstractPowerup* booster : session.Boosters()->Powerups())
    sample.boosterLevels.push_back(booster->CurrentLevel());
  for (const AbstractArtifact* artifact : session.Artifacts()->Artifacts())
    sample.artifactLevels.push_back(artifact->CurrentLevel());
  sample.spent = world.Spent();
  return sample;
}

// Names the first price found that is not finite, looking at trees, the next floor, boosters and
// then artifacts. Upgrades at their last level are skipped, as they have no next price.
std::optional<std::string> BalanceRun::InfinitePrice(BalanceWorld& world) {
  GameSession& session = world.Session();
  for (const Tree* tree : session.Trees()->Trees()) {
    if (!std::isfinite(tree->UnlockedCost())) return tree->Name() + " unlock";
    // The level named is the one being bought: a tree at level 24 is reported as level 25.
    if (!tree->upgrader.MaxUpgraded() && !std::isfinite(tree->upgrader.GetCost()))
      return tree->Name() + " level " + std::to_string(tree->CurrentLevel() + 1) + " of generation " +
             std::to_string(tree->Seed());
  }
  if (const BoardItem* floor = world.NextLockedFloor(); floor && !std::isfinite(floor->UnlockedCost()))
    return "floor " + std::to_string(floor->Index());
  for (const AbstractPowerup* booster : session.Boosters()->Powerups())
    if (!booster->upgrader->MaxUpgraded() && !std::isfinite(booster->upgrader->GetCost()))
      return booster->name + " level " + std::to_string(booster->CurrentLevel() + 1);
  for (const AbstractArtifact* artifact : session.Artifacts()->Artifacts())
    if (!artifact->upgrader.MaxUpgraded() && !std::isfinite(artifact->upgrader.GetCost()))
      return artifact->Name + " level " + std::to_string(artifact->CurrentLevel() + 1);
  return std::nullopt;
}
