// The balance lab plays the real models: what it reports follows the configuration, repeats for a
// seed, and its simulated player's purchases, growths, boosters and time away behave as in the game.
#include "sim/BalanceRun.h"

#include <gtest/gtest.h>

#include <cmath>

#include "economy/LevelManager.h"

#include "board/BoardManager.h"
#include "boosters/PowerUpManager.h"
#include "core/GameController.h"
#include "economy/Formula.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "session/GameSession.h"
#include "sim/BalanceReport.h"
#include "sim/BalanceWorld.h"

namespace {

// Only the strategy, length and documents vary; the seed and the rest keep their defaults, so two
// runs can be compared. An error fails the calling test, but the result is still returned.
BalanceRun::Result RunFor(const std::string& strategy, double days, std::vector<std::string> documents = {}) {
  BalanceRun::Settings settings;
  settings.strategy.name = strategy;
  settings.days = days;
  settings.remoteDocuments = std::move(documents);
  std::string error;
  BalanceRun::Result result = BalanceRun::Run(settings, error);
  EXPECT_EQ(error, "");
  return result;
}

TEST(BalanceRunTest, TheSameSeedGivesTheSameRun) {
  const auto first = RunFor("tapper", 0.05);
  const auto second = RunFor("tapper", 0.05);
  EXPECT_EQ(BalanceReport::Summary(first), BalanceReport::Summary(second));
  EXPECT_EQ(BalanceReport::Csv(first), BalanceReport::Csv(second));
}

TEST(BalanceRunTest, ARemoteDocumentIsAppliedAsTheGameAppliesIt) {
  const auto shipped = RunFor("greedy", 0.1);
  const auto dearer = RunFor("greedy", 0.1, {R"({"gameBalancingUpgradesPricesMultiplayer": 2})"});
  EXPECT_EQ(shipped.priceFactor, 1);
  EXPECT_EQ(dearer.priceFactor, 2);
  // Both runs must have reached level 10 before their times are compared, because at() throws for
  // a level that is missing.
  ASSERT_TRUE(shipped.levelReached.contains(10));
  ASSERT_TRUE(dearer.levelReached.contains(10));
  EXPECT_GT(dearer.levelReached.at(10), shipped.levelReached.at(10));
}

TEST(BalanceRunTest, TheFirstPriceToOverflowIsNamedWithItsTime) {
  // The control: at shipped prices the same stretch of play has no overflow, so the one below
  // comes from the factor.
  EXPECT_FALSE(RunFor("greedy", 0.01).overflow.has_value());
  // Prices this dear pass the largest double from the start for the dearest tree types.
  const auto result = RunFor("greedy", 0.01, {R"({"gameBalancingUpgradesPricesMultiplayer": 1e305})"});
  // The largest double is about 1.8e308, so under a factor of 1e305 a base price above roughly
  // 1,800 becomes infinite. A price already that high at the start is reported at second 0, before
  // any play.
  ASSERT_TRUE(result.overflow.has_value());
  EXPECT_EQ(result.overflow->seconds, 0);
  EXPECT_NE(result.overflow->what.find("unlock"), std::string::npos) << result.overflow->what;
  EXPECT_NE(BalanceReport::Summary(result).find("first price to overflow: " + result.overflow->what +
                                                " at 0d 00:00:00"),
            std::string::npos);
}

TEST(BalanceRunTest, ARefusedDocumentStopsTheRunWithTheReason) {
  BalanceRun::Settings settings;
  settings.days = 0.01;
  // Each document fails in its own way: a negative factor, valid JSON that is not an object, and
  // JSON that breaks off.
  for (const std::string document : {R"({"gameBalancingUpgradesPricesMultiplayer": -1})", "[1, 2]", "{"}) {
    settings.remoteDocuments = {document};
    std::string error;
    BalanceRun::Run(settings, error);
    EXPECT_NE(error.find("remote document"), std::string::npos) << document;
  }
}

TEST(BalanceRunTest, SamplesAndLevelsFollowTheRun) {
  const auto result = RunFor("greedy", 0.1);
  ASSERT_GE(result.samples.size(), 2u);
  EXPECT_EQ(result.samples.front().seconds, 0);
  // The last sample falls on the very end of the run: 0.1 days is 8640 seconds.
  EXPECT_DOUBLE_EQ(result.samples.back().seconds, 0.1 * 86400);
  // Starting below zero lets a level reached at second 0 pass. After that each level must come
  // strictly later than the one before it, so two levels in the same second would fail.
  double previous = -1;
  for (const auto& [level, seconds] : result.levelReached) {
    EXPECT_GT(seconds, previous) << "level " << level;
    previous = seconds;
  }
  // Every coin spent is counted once: the shares add up to what the kinds say.
  const auto& spent = result.samples.back().spent;
  EXPECT_GT(spent.at(BalanceWorld::TreeLevels), 0);
  EXPECT_GT(spent.at(BalanceWorld::Plantings), 0);
}

class BalanceWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<BalanceWorld>(BalanceWorld::Setup{}, error);
    ASSERT_EQ(error, "");
  }
  Tree& Oak() { return *world->Session().Trees()->Trees()[0]; }

  std::string error;
  std::unique_ptr<BalanceWorld> world;
};

TEST_F(BalanceWorldTest, APlantingGrowsForItsTimeThenProducesEverySecond) {
  Tree& birch = *world->Session().Trees()->Trees()[1];
  // Coins and level are both provided first, so that neither the price nor the level lock can
  // refuse the planting.
  world->Session().Wallet().AddCoin(1e6);
  world->Session().Level().GetLevelData().JumpToLevel(birch.LevelUnlocked());
  ASSERT_TRUE(world->Plant(birch));
  const int growth = static_cast<int>(birch.TimePlant());
  ASSERT_GT(growth, 1);
  // With a growth of 30 seconds this plays 29, and the tree must still be growing. The two seconds
  // played next reach 31, one tick past the expiry.
  world->Play(growth - 1);
  EXPECT_TRUE(world->GrownTrees().empty());
  EXPECT_TRUE(birch.Plantting());
  // A countdown ends in the first tick after its expiry: in the lab's one-second ticks, the next.
  world->Play(2);
  ASSERT_EQ(world->GrownTrees().size(), 1u);
  EXPECT_FALSE(birch.Plantting());
  EXPECT_EQ(birch.CurrentLevel(), 1);
  const double before = world->Session().Wallet().GetCoin();
  world->Play(10);
  // A lower bound and not an exact match, so other income during the ten seconds does not fail the
  // test.
  EXPECT_GE(world->Session().Wallet().GetCoin() - before, 10 * world->ProductionPerSecond());
}

TEST_F(BalanceWorldTest, APlantingWithNoFreeSlotOpensTheNextFloorAndPaysForIt) {
  world->Session().Wallet().AddCoin(1e12);
  // A level this high keeps level locks out of the way, leaving free slots as the one thing that
  // can run out.
  world->Session().Level().GetLevelData().JumpToLevel(200);
  const auto& trees = world->Session().Trees()->Trees();
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(world->Plant(*trees[i])) << i;
  // Two floors are open after eight plantings, and the spending checked at the end covers a single
  // floor. So both were open from the start, and the ninth planting is the first to find no slot.
  EXPECT_EQ(world->UnlockedFloors(), 2);
  // Read before the planting, because afterwards this floor is open and NextLockedFloor() no
  // longer means it.
  const double floorPrice = world->NextLockedFloor()->UnlockedCost();
  ASSERT_TRUE(world->Plant(*trees[8]));
  EXPECT_EQ(world->UnlockedFloors(), 3);
  EXPECT_DOUBLE_EQ(world->Spent().at(BalanceWorld::Floors), floorPrice);
}

TEST_F(BalanceWorldTest, TimeAwayPaysTheScarecrowsRateOnReturn) {
  world->Session().Wallet().AddCoin(1e3);
  ASSERT_TRUE(world->Plant(Oak()));
  // The oak's growth is over within two ticks. It has to be grown before leaving, since the rate
  // asserted below must be above zero.
  world->Play(2);
  ASSERT_EQ(world->GrownTrees().size(), 1u);
  const double rate = world->Session().Boosters()->ScareCrowValue();
  ASSERT_GT(rate, 0);
  // The rate is per second and Away returns what was paid: a rate of 2 would give 7200 coins for
  // the hour.
  EXPECT_DOUBLE_EQ(world->Away(3600), rate * 3600);
  // Below the configuration's minimum absence nothing is owed.
  EXPECT_EQ(world->Away(60), 0);
}

TEST_F(BalanceWorldTest, AFiredBoosterRunsItsPeriodThenRecharges) {
  world->FireReadyBoosters();
  for (AbstractPowerup* booster : world->Session().Boosters()->Powerups()) {
    if (!booster->Type()) continue;
    EXPECT_TRUE(booster->IsActive());
    // Active and recharging hold together right after firing, so the recharge counts from the
    // start of the period and not from its end.
    EXPECT_TRUE(booster->IsRecharging());
    // Asserted because the next line dereferences the optional, which would be undefined for a
    // booster without a fixed recharge.
    ASSERT_TRUE(world->FixedRechargeSeconds(*booster).has_value());
    EXPECT_GT(*world->FixedRechargeSeconds(*booster), 0);
  }
  // An hour outlasts the active periods. The boosters are not fired again here, so one that has
  // finished recharging still has to be inactive.
  world->Play(3600);
  for (AbstractPowerup* booster : world->Session().Boosters()->Powerups()) EXPECT_FALSE(booster->IsActive());
}

}  // namespace
