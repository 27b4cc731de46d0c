#pragma once
// The global multipliers of production, critical hits and price reductions, and the closed-form
// curves that tree prices and productions follow. Boosters and artifacts write the static values;
// the configuration is read at every evaluation so a remote override applies at once.
#include "economy/SpecialNumber.h"

class Formula {
 public:
  // The single-precision constants of the balancing, widened to double.
  static constexpr double DpsExponent = 1.0499999523162842;       // 1.05f
  static constexpr double PlantTimeExponent = 1.350000023841858;  // 1.35f
  static constexpr double CostIndexExponent = 3.75;
  static constexpr double CostLevelExponentStep = 0.01;
  static constexpr double CostLevelExponentBase = 1.25;
  static constexpr double PlantTimeFactor = 6.0;
  // Critical chance added while the critical boost runs, in percent.
  static constexpr int CriticalBoostChance = 20;

  static inline double BoosterProduction = 1.0;
  static inline double BaseCriticalDamageChance = 200.0;
  static inline double AllGoldBonusArtifactValue = 0.0;
  static inline double ArtifactCriticalDamageChanceValue = 0.0;
  static inline double ReducedTreeUpgradeCostValue = 0.0;
  static inline double ReducedBoosterUpgradeCostValue = 0.0;

  static double ReducedTreeUpgradeCost();
  static double ReducedBoosterUpgradeCost();
  static double TreeOxigenProduction();
  // A fresh critical draw with the configuration's chance and multiplier.
  static SpecialNumber CriricalDamageChance();
  // The same with the draw r (0..99) and the configuration values given.
  static SpecialNumber CriricalDamageChance(int r, int baseCriticalChance, bool criticalBoostActive,
                                            int baseCriticalDamageChance);
  // Production multiplier of one planted-tree production, with a fresh critical draw.
  static SpecialNumber PlantTreeOxigenProduction();

  // The configuration's price and growth-time factors, read at every evaluation.
  static double PriceMultiplier();
  static double TimeMultiplier();

  // Nearest integer, halves to the even neighbour.
  static double Round(double x);
  // Level shifted by its generation: generations from 2 on add s * levelsPerGeneration.
  static int Shifted(int level, int seed, int maxLevel, int levelsPerGeneration);
  // The highest generation of a type whose next one (seed + 1) still shifts its levels within
  // an int: stored generations past it are cut to it.
  static int MaxSeed(int maxLevel, int levelsPerGeneration);
  // Price of one tree level before discounts: round((index+1)^3.75 * (L+15)^(0.01 L + 1.25) * p).
  static double TreeBaseCost(int index, int shiftedLevel, double priceMultiplier);
  // Production of one tree at a shifted level: round((index+1)^e * L^e).
  static double TreeDps(int index, int shiftedLevel);
  // Growth seconds of a planting of the type at index: (index+1)^1.35 * 6 * t.
  static double TreePlantTime(int index, double timeMultiplier);
  // Reset the static values to their initial state (tests, new runs).
  static void ResetStatics();
};
