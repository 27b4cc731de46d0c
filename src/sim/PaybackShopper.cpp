/*
 * Values what a player could buy and spends the coins on whatever repays soonest. Offers has
 * trees, boosters and artifacts each add their Purchase entries, then drops those without a usable
 * gain. Shop takes the best of that list and calls its buy, which goes back to the world. Each buy
 * holds a reference to that world, so offers must not outlive it.
 */
#include "sim/PaybackShopper.h"

#include <cmath>

#include "artifacts/AbstractArtifact.h"
#include "artifacts/AllGoldBonusArtifact.h"
#include "artifacts/ArtifactManager.h"
#include "artifacts/CriticalDamageChanceArtifact.h"
#include "board/PlantTree.h"
#include "boosters/AbstractPowerup.h"
#include "boosters/PowerUpManager.h"
#include "core/GameConfigManager.h"
#include "core/GameController.h"
#include "economy/Formula.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "session/GameSession.h"
#include "sim/BalanceWorld.h"

namespace {

// Extra productions a second of all grown trees while a booster runs, per unit of production.
double BoosterFactor(PowerUpType type) {
  const GameConfig& config = GameConfigManager::Current();
  switch (type) {
    case PowerUpType::GoldRain: return 10.0;
    case PowerUpType::GhostFarmer: return 2.0;
    case PowerUpType::CriticalBoost: {
      const double critical = Formula::CriricalDamageChance(0, 1, false, config.baseCriticalDamageChance).value;
      // A critical hit replaces a normal one, so just the excess over 1 counts: a chance of 20
      // with a multiplier of 5 would give 0.2 * 4 = 0.8.
      return Formula::CriticalBoostChance / 100.0 * (critical - 1.0);
    }
  }
  return 0.0;
}

// Payback divides by the gain, so zero, negative and NaN gains are refused; a cost of 0 is
// allowed.
bool Useful(const Purchase& offer) { return offer.gain > 0 && std::isfinite(offer.cost) && offer.cost >= 0; }

}  // namespace

std::vector<Purchase> PaybackShopper::Offers(BalanceWorld& world) const {
  std::vector<Purchase> offers;
  const double production = world.ProductionPerSecond();
  TreeOffers(world, production, offers);
  BoosterOffers(world, production, offers);
  ArtifactOffers(world, production, offers);
  std::erase_if(offers, [](const Purchase& offer) { return !Useful(offer); });
  return offers;
}

void PaybackShopper::TreeOffers(BalanceWorld& world, double, std::vector<Purchase>& offers) const {
  const double bonus = Formula::TreeOxigenProduction();
  std::vector<const PlantTree*> grown = world.GrownTrees();
  for (Tree* tree : world.Session().Trees()->Trees()) {
    if (world.CanPlant(*tree)) {
      const int next = tree->Seed() + 1;
      offers.push_back({BalanceWorld::Plantings, world.PlantingCost(*tree),
                        tree->GetCurrentEffectiveDps(1, next) * bonus, tree->TimePlant(),
                        [&world, tree] { return world.Plant(*tree); }});
    }
    if (!tree->Unlocked() || tree->Plantting() || tree->upgrader.MaxUpgraded()) continue;
    int standing = 0;
    // A level pays once for each grown tree of the current seed. With none standing the gain is 0
    // and Offers drops the upgrade.
    for (const PlantTree* planted : grown) standing += planted->tree == tree && planted->seed == tree->Seed() ? 1 : 0;
    const int level = tree->CurrentLevel();
    const double more =
        tree->GetCurrentEffectiveDps(level + 1, tree->Seed()) - tree->GetCurrentEffectiveDps(level, tree->Seed());
    offers.push_back({BalanceWorld::TreeLevels, tree->upgrader.GetCost(), more * bonus * standing, 0,
                      [&world, tree] { return world.UpgradeTree(*tree); }});
  }
}

void PaybackShopper::BoosterOffers(BalanceWorld& world, double production, std::vector<Purchase>& offers) const {
  for (AbstractPowerup* booster : world.Session().Boosters()->Powerups()) {
    const int level = booster->CurrentLevel();
    if (booster->upgrader->MaxUpgraded()) continue;
    const double now = booster->GetValue(level), next = booster->GetValue(level + 1);
    double gain = 0;
    if (const auto type = booster->Type()) {
      // Fired whenever ready, a booster runs `value` seconds of every recharge of fixed + value,
      // while the player is there to fire it.
      if (const auto fixed = world.FixedRechargeSeconds(*booster)) {
        // With 90 fixed seconds, going from 10 to 20 seconds of effect lifts the uptime from
        // 10/100 to 20/110, about 0.08 more. Before a first firing the gain stays 0, so the
        // booster is not offered yet.
        auto uptime = [fixed](double value) { return value / (*fixed + value); };
        gain = production * BoosterFactor(*type) * (uptime(next) - uptime(now)) * (1 - awayShare);
      }
    } else {
      // A booster without a type is taken to pay its value in coins a second while away, so a
      // share of 0 removes it from the offers.
      gain = (next - now) * awayShare;
    }
    offers.push_back({BalanceWorld::Boosters, booster->upgrader->GetCost(), gain, 0,
                      [&world, booster] { return world.UpgradeBooster(*booster); }});
  }
}

void PaybackShopper::ArtifactOffers(BalanceWorld& world, double production, std::vector<Purchase>& offers) const {
  const GameConfig& config = GameConfigManager::Current();
  for (AbstractArtifact* artifact : world.Session().Artifacts()->Artifacts()) {
    if (artifact->upgrader.MaxUpgraded()) continue;
    const int level = artifact->CurrentLevel();
    const double more = artifact->GetValue(level + 1) - artifact->GetValue(level);
    double gain = 0;
    if (dynamic_cast<AllGoldBonusArtifact*>(artifact)) {
      // Production already contains the current bonus, so the increase is taken over 100 plus it:
      // from 50 to 60 adds 10/150 of production.
      gain = production * more / (100.0 + artifact->GetValue(level));
    } else if (dynamic_cast<CriticalDamageChanceArtifact*>(artifact)) {
      // Both figures are percentages: a chance of 5 and 20 more points add 0.05 * 0.2, or 1% of
      // production. Artifacts of other types keep a gain of 0 and are not offered.
      gain = production * config.baseCriticalChance / 100.0 * more / 100.0;
    }
    offers.push_back({BalanceWorld::Artifacts, world.ArtifactCoinCost(*artifact), gain, 0,
                      [&world, artifact] { return world.UpgradeArtifact(*artifact); }});
  }
}

int PaybackShopper::Shop(BalanceWorld& world, int most) const {
  int bought = 0;
  while (bought < most) {
    std::vector<Purchase> offers = Offers(world);
    const Purchase* best = nullptr;
    for (const Purchase& offer : offers)
      if (!best || offer.Payback() < best->Payback()) best = &offer;
    // A refused buy must end the loop too: bought would not rise, and the same offer could win
    // forever.
    if (!best || best->cost > world.Session().Wallet().GetCoin() || !best->buy()) break;
    ++bought;
  }
  return bought;
}
