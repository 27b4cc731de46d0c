/*
 * Each step taps the grown tree with the highest booster oxygen, the first on a tie, and then
 * plays the greedy second; without a grown tree only the latter happens.
 */
#include "sim/TapperStrategy.h"

#include "board/PlantTree.h"
#include "sim/BalanceWorld.h"
#include "sim/GreedyStrategy.h"

void TapperStrategy::Step(BalanceWorld& world) {
  const PlantTree* best = nullptr;
  for (const PlantTree* tree : world.GrownTrees())
    if (!best || tree->GetOxigenForScareScrowBooster() > best->GetOxigenForScareScrowBooster()) best = tree;
  if (best) world.Tap(*best, tapsPerSecond);
  GreedyStrategy::PlayOneSecond(world, shopper);
}
