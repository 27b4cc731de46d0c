/*
 * Plays a second as moves first, clock last, so boosters fired now run during it.
 */
#include "sim/GreedyStrategy.h"

#include "sim/BalanceWorld.h"

void GreedyStrategy::PlayOneSecond(BalanceWorld& world, const PaybackShopper& shopper) {
  world.LevelUp();
  world.FireReadyBoosters();
  shopper.Shop(world);
  world.Play(1);
}

void GreedyStrategy::Step(BalanceWorld& world) { PlayOneSecond(world, shopper); }
