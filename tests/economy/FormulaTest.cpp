/*
 * Prices, production, planting times and critical hits are pinned to known results, so a changed
 * constant or rounding step fails a row. The functions take plain numbers, but some also read
 * static artifact values that other code can set. The fixture therefore resets those values around
 * each test.
 */
#include "economy/Formula.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class FormulaTest : public ::testing::Test {
 protected:
  // The reset before the test removes what earlier tests left behind, and the one after it keeps
  // the artifact values set here from reaching later ones.
  void SetUp() override { Formula::ResetStatics(); }
  void TearDown() override { Formula::ResetStatics(); }
};

TEST_F(FormulaTest, RoundsHalvesToEven) {
  struct Case {
    double in, out;
  };
  // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2. Currency text differs and turns
  // 2.5 into "3".
  for (Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {29.5198, 30}, {2.4999, 2}}) {
    EXPECT_EQ(Formula::Round(c.in), c.out) << c.in;
  }
}

TEST_F(FormulaTest, TreeBaseCostMatchesThePinnedPrices) {
  struct Case {
    int index, level;
    double p, cost;
  };
  // The factor p applies before rounding: 29.5198 doubled is 59.0397 and gives 59, while doubling
  // the rounded 30 would give 60.
  const Case cases[] = {
      {0, 0, 1.0, 30},  // raw 29.5198...
      {0, 1, 1.0, 33},    {0, 10, 1.0, 77}, {1, 0, 1.0, 397},
      {4, 0, 1.0, 12338}, {0, 0, 2.0, 59},  // a doubled price factor: round(59.0397)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Formula::TreeBaseCost(c.index, c.level, c.p), c.cost) << c.index << " L" << c.level;
  }
}

TEST_F(FormulaTest, TreeDpsMatchesThePinnedProductions) {
  struct Case {
    int index, shiftedLevel;
    double dps;
  };
  const Case cases[] = {
      {0, 0, 0},     {0, 1, 1},       {0, 2, 2},   {0, 10, 11},
      {0, 100, 126}, {0, 3000, 4477}, {2, 10, 36}, {0, 6001, 9271},  // generation 2 at level 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Formula::TreeDps(c.index, c.shiftedLevel), c.dps) << c.index << " L" << c.shiftedLevel;
  }
}

TEST_F(FormulaTest, GenerationShiftAppliesFromTheSecondGeneration) {
  struct Case {
    int level, seed, shifted;
  };
  // From seed 2 on, seed x 3000 is added to a level held to 3000 at most: 3500 with seed 2 gives
  // 3000 + 6000 = 9000, and 10 with seed 3 gives 9010. Seeds 0 and 1 leave the level as it is.
  for (Case c : {Case{5, 0, 5}, {5, 1, 5}, {1, 2, 6001}, {3500, 2, 9000}, {10, 3, 9010}}) {
    EXPECT_EQ(Formula::Shifted(c.level, c.seed, 3000, 3000), c.shifted) << c.level << "/" << c.seed;
  }
}

TEST_F(FormulaTest, PlantTimeGrowsWithTheIndex) {
  EXPECT_DOUBLE_EQ(Formula::TreePlantTime(0, 1.0), 6.0);
  EXPECT_NEAR(Formula::TreePlantTime(1, 1.0), 15.2947, 1e-4);
  // The cast drops the fraction, so 15.2947 becomes 15. The second argument scales the time: 6 x
  // 0.5 = 3 below.
  EXPECT_EQ(static_cast<int>(Formula::TreePlantTime(1, 1.0)), 15);
  EXPECT_DOUBLE_EQ(Formula::TreePlantTime(0, 0.5), 3.0);
}

TEST_F(FormulaTest, CriticalDrawHitsBelowTheChance) {
  struct Case {
    int r;
    bool boost;
    bool critical;
  };
  // With a chance of 5 the draws 0 to 4 hit and 5 misses. The boost moves that edge to 25. A hit
  // is worth 200 percent, so its value is 2.0.
  const Case cases[] = {
      {0, false, true}, {4, false, true}, {5, false, false}, {99, false, false}, {24, true, true}, {25, true, false},
  };
  for (const Case& c : cases) {
    SpecialNumber n = Formula::CriricalDamageChance(c.r, 5, c.boost, 200);
    EXPECT_EQ(n.isCritical, c.critical) << "r=" << c.r << " boost=" << c.boost;
    EXPECT_EQ(n.value, c.critical ? 2.0 : 1.0);
  }
}

TEST_F(FormulaTest, ArtifactsRaiseTheCriticalAndProductionAndLowerPrices) {
  // The artifact's percent is added to the 200 passed in: 250 percent gives 2.5. The gold bonus
  // works as 1 + 30/100, the two discounts as 1 - 20/100 and 1 - 10/100.
  Formula::ArtifactCriticalDamageChanceValue = 50;
  EXPECT_EQ(Formula::CriricalDamageChance(0, 5, false, 200).value, 2.5);
  Formula::AllGoldBonusArtifactValue = 30;
  EXPECT_DOUBLE_EQ(Formula::TreeOxigenProduction(), 1.3);
  Formula::ReducedTreeUpgradeCostValue = 20;
  EXPECT_DOUBLE_EQ(33 * Formula::ReducedTreeUpgradeCost(), 26.4);
  Formula::ReducedBoosterUpgradeCostValue = 10;
  EXPECT_DOUBLE_EQ(Formula::ReducedBoosterUpgradeCost(), 0.9);
}

}  // namespace
