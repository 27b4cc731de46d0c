/*
 * Computes the economy's multipliers and its curves for price, production and growth time. The
 * multipliers combine static bonus values, held in percent, with a critical draw, while the curves
 * depend only on their arguments and the constants. Callers shift a level by its generation first
 * and pass the result to the price and production curves.
 */
#include "economy/Formula.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/GameConfigManager.h"
#include "core/SectionSettings.h"
#include "platform/random/Random.h"

// A reduction of 25 percent gives the factor 0.75.
double Formula::ReducedTreeUpgradeCost() { return (100.0 - ReducedTreeUpgradeCostValue) / 100.0; }

double Formula::ReducedBoosterUpgradeCost() { return (100.0 - ReducedBoosterUpgradeCostValue) / 100.0; }

double Formula::TreeOxigenProduction() { return (AllGoldBonusArtifactValue + 100.0) / 100.0; }

SpecialNumber Formula::CriricalDamageChance(int r, int baseCriticalChance, bool criticalBoostActive,
                                            int baseCriticalDamageChance) {
  int chance = baseCriticalChance + (criticalBoostActive ? CriticalBoostChance : 0);
  // With r from 0 to 99, a chance of 25 hits on 0 to 24, exactly 25 draws in 100; 100 or more
  // always hits.
  bool critical = chance > r;
  // An artifact bonus of 50 on a base of 200 gives the factor 2.5; a normal hit stays at 1.
  double value = critical ? (ArtifactCriticalDamageChanceValue + baseCriticalDamageChance) / 100.0 : 1.0;
  return SpecialNumber(value, critical);
}

SpecialNumber Formula::CriricalDamageChance() {
  const GameConfig& config = GameConfigManager::Current();
  return CriricalDamageChance(Random::Range(0, 100), config.baseCriticalChance, SectionSettings::criticalBoostActivate,
                              config.baseCriticalDamageChance);
}

SpecialNumber Formula::PlantTreeOxigenProduction() {
  SpecialNumber critical = CriricalDamageChance();
  return SpecialNumber(TreeOxigenProduction() * (BoosterProduction * critical.value), critical.isCritical);
}

double Formula::PriceMultiplier() { return GameConfigManager::Current().gameBalancingUpgradesPricesMultiplayer; }

double Formula::TimeMultiplier() { return GameConfigManager::Current().gameBalancingUpgradesTimeMultiplayer; }

double Formula::Round(double x) {
  // rint honours the rounding mode; the game always runs in round-to-nearest-even.
  return std::nearbyint(x);
}

int Formula::Shifted(int level, int seed, int maxLevel, int levelsPerGeneration) {
  // With maxLevel 100 and 50 levels per generation, level 120 of generation 2 becomes 100 + 2 * 50
  // = 200. Below generation 2 the level isn't capped.
  if (seed >= 2) return std::min(maxLevel, level) + seed * levelsPerGeneration;
  return level;
}

int Formula::MaxSeed(int maxLevel, int levelsPerGeneration) {
  constexpr int64_t Largest = std::numeric_limits<int>::max();
  // Nothing is shifted upwards here, so the only limit is that seed + 1 fits in an int; this also
  // avoids dividing by zero.
  if (levelsPerGeneration <= 0) return static_cast<int>(Largest - 1);
  // Solves maxLevel + (seed + 1) * levelsPerGeneration <= Largest for seed; the final - 1 leaves
  // room for that next generation.
  return static_cast<int>((Largest - std::max(maxLevel, 0)) / levelsPerGeneration - 1);
}

double Formula::TreeBaseCost(int index, int shiftedLevel, double priceMultiplier) {
  double l = shiftedLevel;
  // Index 0 at level 1 with multiplier 1 costs 16^1.26, about 32.9, which rounds to 33.
  double raw = std::pow(index + 1.0, CostIndexExponent) *
               std::pow(l + 15.0, CostLevelExponentStep * l + CostLevelExponentBase) * priceMultiplier;
  return Round(raw);
}

double Formula::TreeDps(int index, int shiftedLevel) {
  return Round(std::pow(index + 1.0, DpsExponent) * std::pow(static_cast<double>(shiftedLevel), DpsExponent));
}

double Formula::TreePlantTime(int index, double timeMultiplier) {
  return std::pow(index + 1.0, PlantTimeExponent) * PlantTimeFactor * timeMultiplier;
}

// These values must match the initialisers in the class, or a reset would differ from a fresh
// start.
void Formula::ResetStatics() {
  BoosterProduction = 1.0;
  BaseCriticalDamageChance = 200.0;
  AllGoldBonusArtifactValue = 0.0;
  ArtifactCriticalDamageChanceValue = 0.0;
  ReducedTreeUpgradeCostValue = 0.0;
  ReducedBoosterUpgradeCostValue = 0.0;
}
