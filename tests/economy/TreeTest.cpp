/*
 * Pins the numbers of a single tree type and then follows its state through planting, upgrading,
 * selling and saving. Seed counts the generations planted so far, and the level starts again at 1
 * with each planting, so prices, production and images depend on both. MakeTree puts a tree
 * straight into a given seed and level, which spares the tests the plantings and coins that would
 * lead there. The second fixture builds bare trees to check the player-level gate and the
 * configuration factors.
 */
#include "economy/Tree.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/GameConfigManager.h"
#include "economy/EconomyTestWorld.h"
#include "economy/Formula.h"

namespace {

class TreeTest : public EconomyTestWorld {
 protected:
  // A type at catalogue position `index` with five skins, woken up, paying from the world's wallet.
  std::unique_ptr<Tree> MakeTree(int index, int seed = 0, int level = 0) {
    auto tree = std::make_unique<Tree>();
    tree->name = "Oak";
    tree->idString = "tree-" + std::to_string(index);
    tree->upgrader.index = index;
    // The spawn heights run from 101 to 105 and the icon names carry the same number, so a result
    // tells which skin it came from.
    for (int n = 1; n <= 5; ++n)
      tree->treeAvatars.push_back(TreeAvatar{"icon_" + std::to_string(n), "plant_" + std::to_string(n), 100.0f + n});
    // The skins must be in place before this call, because it divides the levels by their count.
    // Seed and level are set afterwards, so that waking up can't overwrite them.
    tree->Wakeup();
    tree->Connect(controller, &session->Events());
    tree->upgrader.seed = seed;
    tree->upgrader.CurrentLevel(level);
    return tree;
  }
};

TEST_F(TreeTest, WakeupSpreadsTheLevelsOverTheSkins) {
  auto tree = MakeTree(0);
  EXPECT_EQ(tree->upgrader.skinCount, 5);
  // 3000 levels over five skins give 600 levels for each.
  EXPECT_EQ(tree->upgrader.stepInLevel, 600);
  EXPECT_EQ(tree->upgrader.LevelsPerGeneration(), 3000);
  EXPECT_EQ(tree->CurrentLevel(), 0);
  EXPECT_FALSE(tree->Unlocked());
}

TEST_F(TreeTest, PricesFollowTheCostCurve) {
  struct Case {
    int index, seed, level;
    double cost;
  };
  const Case cases[] = {
      {0, 1, 0, 30}, {0, 1, 1, 33}, {0, 1, 10, 77}, {1, 0, 0, 397}, {4, 0, 0, 12338},
  };
  for (const Case& c : cases) {
    // The tree itself stays at level 0: GetCost prices the step it is asked for, whatever the
    // current level is.
    auto tree = MakeTree(c.index, c.seed);
    EXPECT_EQ(tree->upgrader.GetCost(c.level), c.cost) << c.index << " L" << c.level;
  }
  // Unlock and planting prices.
  auto first = MakeTree(0);
  EXPECT_EQ(first->UnlockedCost(), 30);
  EXPECT_EQ(first->PlantCost(), 30);
  first->unlockedFree = true;
  EXPECT_EQ(first->UnlockedCost(), 0);
  // The unlock price ignores progress: at seed 1 and level 5 it is still the 397 that the price
  // table gives for index 1 at seed 0 and level 0.
  auto second = MakeTree(1, 1, 5);
  EXPECT_EQ(second->UnlockedCost(), 397);
  EXPECT_EQ(second->PlantCost(), 0) << "later plantings are free";
}

TEST_F(TreeTest, TreeCostDiscountIsAppliedAfterTheCeiling) {
  auto tree = MakeTree(0, 1);
  // The value is a percentage held by Formula, not by the tree. The step costs 33 once rounded,
  // and 33 * 0.8 = 26.4 stays fractional because nothing rounds it again. GetBaseCost takes the
  // discount only when it is also given a generation.
  Formula::ReducedTreeUpgradeCostValue = 20;
  EXPECT_DOUBLE_EQ(tree->upgrader.GetCost(1), 26.4);
  EXPECT_DOUBLE_EQ(tree->upgrader.GetBaseCost(1, 1), 26.4);
  EXPECT_EQ(tree->upgrader.GetBaseCost(1), 33) << "the undiscounted step";
}

TEST_F(TreeTest, ProductionFollowsLevelAndGeneration) {
  struct Case {
    int index, seed, level;
    double dps;
  };
  // Generation 1 uses the bare level: 10 gives 11 and 3000 gives 4477. Generation 2 adds 6000
  // first, so its level 1 counts as 6001 and already gives 9271. Seed 0 produces nothing.
  const Case cases[] = {
      {0, 1, 1, 1},       {0, 1, 2, 2},   {0, 1, 10, 11},  {0, 1, 100, 126},
      {0, 1, 3000, 4477}, {2, 1, 10, 36}, {0, 2, 1, 9271}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto tree = MakeTree(c.index, c.seed, c.level);
    EXPECT_EQ(tree->CalculateDps(c.level), c.dps) << c.index << "/" << c.seed << " L" << c.level;
    // GetBaseDps works from the tree's own seed and level, so it must agree with CalculateDps when
    // that is asked for the same level.
    EXPECT_EQ(tree->GetBaseDps(), c.dps);
  }
}

TEST_F(TreeTest, EarlierGenerationsProduceAtTheirFullLevel) {
  // Expected values use the exponent from Formula, so the rows pin the effective level that goes
  // into the curve. The first row is a plain number because generation 1 adds no offset.
  auto round = [](double l) { return std::nearbyint(std::pow(l, Formula::DpsExponent)); };
  auto tree = MakeTree(0, 3, 10);
  struct Case {
    int s;
    double dps;
  };
  const Case cases[] = {
      {1, 4477},                // completed first generation
      {2, round(3000 + 6000)},  // completed second generation
      {3, round(10 + 9000)},    // the newest generation follows the level
      {4, round(10 + 12000)},   // the planting in progress
  };
  for (const Case& c : cases) EXPECT_EQ(tree->GetCurrentEffectiveDps(10, c.s), c.dps) << c.s;
  // With seed 1 the first generation is also the newest, so it follows level 10 and gives 11
  // instead of the 4477 of a completed one.
  auto first = MakeTree(0, 1, 10);
  EXPECT_EQ(first->GetCurrentEffectiveDps(10, 1), 11);
  EXPECT_EQ(first->GetCurrentEffectiveDps(0, 1), 0);
}

TEST_F(TreeTest, GrowthTimeRisesWithTheIndex) {
  struct Case {
    int index, seed;
    double seconds;
    int timerSeconds;
  };
  // Only the first planting of index 0 takes one second; at seed 1 it takes six. For index 1 the
  // seed changes nothing. The last column is the time cut to whole seconds, not rounded.
  const Case cases[] = {{0, 0, 1, 1}, {0, 1, 6, 6}, {1, 0, 15.294727780590538, 15}, {1, 3, 15.294727780590538, 15}};
  for (const Case& c : cases) {
    auto tree = MakeTree(c.index, c.seed);
    EXPECT_NEAR(tree->TimePlant(), c.seconds, 1e-12) << c.index << "/" << c.seed;
    EXPECT_EQ(static_cast<int>(tree->TimePlant()), c.timerSeconds);
  }
}

TEST_F(TreeTest, SellValueSumsThePaidLevels) {
  auto tree = MakeTree(0, 1, 2);
  // Level 2 was reached by paying for steps 0 and 1, hence 30 + 33.
  EXPECT_EQ(tree->GetOxigenSellTree(2, 1), 30 + 33);
  EXPECT_EQ(tree->GetOxigenSellTree(2, 0), 0) << "a generation-0 tree was never paid for";
  auto full = tree->upgrader.GetTotalCostFromLevelOne(3000, 1);
  EXPECT_EQ(tree->upgrader.GetTotalCostFromLevelOne(3000, 0), full);
  tree->upgrader.seed = 2;
  // Once seed is 2, generation 1 is worth all its 3000 levels, whatever level is passed in.
  EXPECT_EQ(tree->GetOxigenSellTree(2, 1), full) << "earlier generation";
  // The newest generation is worth two full sums plus its own first step, since it stands at level
  // 1.
  EXPECT_EQ(tree->GetOxigenSellTree(1, 2), 2 * full + tree->upgrader.GetBaseCost(0, 2));
}

TEST_F(TreeTest, ImagesFollowTheSkinOfTheLevel) {
  auto tree = MakeTree(0, 2, 650);
  struct Case {
    int level;
    const char* icon;
  };
  // The skin is the level divided by 600: 599 gives the first and 600 the second. Level 3000 would
  // give a sixth, so it is held at the last one. Naming Case in the first element is what gives
  // the list its type.
  for (Case c : {Case{0, "icon_1"}, {599, "icon_1"}, {600, "icon_2"}, {2999, "icon_5"}, {3000, "icon_5"}}) {
    EXPECT_EQ(tree->Icon(c.level), c.icon) << c.level;
  }
  EXPECT_EQ(tree->PlantTreeIcon(1200), "plant_3");
  EXPECT_FLOAT_EQ(tree->OxigenSpawnPosY(1), 105.0f) << "earlier generation: last skin";
  EXPECT_FLOAT_EQ(tree->OxigenSpawnPosY(2), 102.0f) << "current level 650: second skin";
}

TEST_F(TreeTest, PlantingOpensANewGenerationAndUpgradesPay) {
  auto tree = MakeTree(0);
  auto upgrades = ListenUpgradeTree();
  tree->Plant();
  EXPECT_EQ(tree->Seed(), 1);
  EXPECT_EQ(tree->CurrentLevel(), 1);
  EXPECT_EQ(tree->baseDpsValue, 1);
  EXPECT_EQ(Coins(), StartCoins) << "planting spends nothing";

  // The price is read before the upgrade because it depends on the current level; nine steps lead
  // from level 1 to 10.
  double price = tree->upgrader.GetTotalCost(9);
  EXPECT_EQ(tree->Upgrade(9), price);
  EXPECT_EQ(tree->CurrentLevel(), 10);
  EXPECT_EQ(tree->baseDpsValue, 11);
  EXPECT_EQ(Coins(), StartCoins - price);

  // Planting again drops the level from 10 to 1, yet production rises from 11 to 9271, because the
  // new generation's offset outweighs the lost levels.
  tree->Plant();
  EXPECT_EQ(tree->Seed(), 2);
  EXPECT_EQ(tree->CurrentLevel(), 1);
  EXPECT_EQ(tree->baseDpsValue, 9271);

  // Each call sends one event, so nine steps arrive as a single one. The flag upgradeX10 is set
  // for them although the count is nine.
  ASSERT_EQ(upgrades->size(), 3u);
  EXPECT_EQ((*upgrades)[0].key, "tree-0");
  EXPECT_EQ((*upgrades)[0].avatar, "plant_1");
  EXPECT_EQ((*upgrades)[0].seed, 1);
  EXPECT_FALSE((*upgrades)[0].upgradeX10);
  EXPECT_TRUE((*upgrades)[1].upgradeX10);
  EXPECT_EQ((*upgrades)[2].seed, 2);
}

TEST_F(TreeTest, SellingFallsBackToTheHighestGenerationLeft) {
  struct Case {
    int seed, highest, newSeed, newLevel;
  };
  const Case cases[] = {
      {1, 0, 0, 0},     // the only tree sold: locked again
      {3, 3, 3, 40},    // the newest generation still stands
      {3, 2, 2, 3000},  // back to an earlier generation at full level
  };
  for (const Case& c : cases) {
    auto tree = MakeTree(0, c.seed, 40);
    // The argument is the highest generation still standing after the sale. Falling back from 3 to
    // 2 gives level 3000 rather than 40, because an earlier generation counts as fully grown.
    tree->SellTreeToGeneration(c.highest);
    EXPECT_EQ(tree->Seed(), c.newSeed) << c.highest;
    EXPECT_EQ(tree->CurrentLevel(), c.newLevel) << c.highest;
    EXPECT_EQ(tree->baseDpsValue, tree->CalculateDps(c.newLevel));
  }
}

TEST_F(TreeTest, RecordsRoundTrip) {
  auto tree = MakeTree(0, 2, 77);
  tree->plantting = true;
  auto copy = MakeTree(0);
  copy->BindPersistentData(tree->GetPersistentData());
  EXPECT_EQ(copy->Seed(), 2);
  EXPECT_EQ(copy->CurrentLevel(), 77);
  EXPECT_TRUE(copy->plantting);
  EXPECT_EQ(copy->baseDpsValue, tree->CalculateDps(77));

  // GetPersistentData returns a base pointer, so the cast is needed to reach the fields of the
  // tree's own record.
  auto record = std::dynamic_pointer_cast<Tree::PersistentData>(tree->GetPersistentData());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->collectCard, 0);
  EXPECT_EQ(record->indexShowUI, 0);
  // Records of another class are refused, the outer one and the nested one.
  EXPECT_ANY_THROW(copy->BindPersistentData(std::make_shared<Upgrader::PersistentData>()));
  // The nested part must be the tree upgrader's own record class. Its base class is refused here,
  // although a plain Upgrader accepts records in the other direction, derived for base.
  record->upgraderData = std::make_shared<Upgrader::PersistentData>();
  EXPECT_ANY_THROW(copy->BindPersistentData(record));
  // A level part that did not read keeps the type's start and takes the rest of the record.
  record->upgraderData = nullptr;
  record->plantting = false;
  auto fresh = MakeTree(0);
  fresh->BindPersistentData(record);
  EXPECT_EQ(fresh->CurrentLevel(), 0);
  EXPECT_FALSE(fresh->plantting);
}

}  // namespace

namespace {

class TreeGateTest : public EconomyTestWorld {};

TEST_F(TreeGateTest, UnlockNeedsThePlayerLevelAndTheCoins) {
  Tree tree;
  // Default skins are enough, since these tests use only their number.
  tree.treeAvatars.resize(5);
  tree.upgrader.index = 3;
  tree.levelUnlocked = 10;
  tree.Wakeup();
  tree.Connect(controller, &session->Events());
  double price = tree.UnlockedCost();
  EXPECT_EQ(price, Formula::TreeBaseCost(3, 0, 1.0));
  struct Case {
    int level;
    double coins;
    bool can;
  };
  // Both conditions must hold: level 9 fails with any wealth, and at level 10 the exact price is
  // enough while one coin less is not.
  const Case cases[] = {{9, 1e9, false}, {10, 1e9, true}, {10, price, true}, {10, price - 1, false}, {40, 0, false}};
  for (const Case& c : cases) {
    LevelManager::Instance()->GetLevelData().JumpToLevel(c.level);
    controller->currentCoin = c.coins;
    EXPECT_EQ(tree.CanUnlocked(), c.can) << c.level << " " << c.coins;
  }
  tree.upgrader.seed = 1;
  tree.upgrader.CurrentLevel(1);
  // Tree takes the number of steps first and the money second, the reverse of
  // Upgrader::CanUpgrade. The price of one step doesn't cover ten.
  EXPECT_TRUE(tree.CanUpgrade(1, tree.upgrader.GetCost(1)));
  EXPECT_FALSE(tree.CanUpgrade(10, tree.upgrader.GetCost(1)));
  tree.upgrader.CurrentLevel(3000);
  // At level 3000 no amount of money helps, because there is no step left to buy.
  EXPECT_FALSE(tree.CanUpgrade(1, 1e300));
}

TEST_F(TreeGateTest, ConfigurationFactorsApplyAtOnce) {
  Tree tree;
  tree.treeAvatars.resize(5);
  tree.Wakeup();
  tree.upgrader.seed = 1;
  GameObject* holder = GameObject::Create("Config");
  auto* config = holder->AddComponent<GameConfigManager>();
  // Asking once before the configuration arrives shows that a price already given isn't kept: the
  // same tree must answer differently afterwards.
  EXPECT_EQ(tree.upgrader.GetCost(1), 33);
  config->ApplyDataFromRemoteConfig(
      R"({"gameBalancingUpgradesPricesMultiplayer": 2, "gameBalancingUpgradesTimeMultiplayer": 0.5})");
  // The factor goes in before rounding: 16 to the power 1.26 is about 32.9, doubled about 65.8,
  // which rounds to 66. The growth time of six seconds is halved to three.
  EXPECT_EQ(tree.upgrader.GetCost(1), Formula::Round(2 * std::pow(16.0, 1.26)));
  EXPECT_DOUBLE_EQ(tree.TimePlant(), 3.0);
}

}  // namespace
