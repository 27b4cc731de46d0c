/*
 * Checks how a planted tree follows its type: when it counts as growing, which level and picture
 * it has, what it yields and sells for, and what its record keeps. The tests either hold a
 * planting through PlantManager, where Highlight begins it and Normal drops it, or build PlantTree
 * objects directly on a type from the catalogue. The tree's answers depend on the type's current
 * generation and level, so a test sets the type up before it asks the tree.
 */
#include "board/PlantTree.h"

#include <gtest/gtest.h>

#include "../core/LogCapture.h"
#include "board/PlantManager.h"
#include "economy/EconomyTestWorld.h"
#include "platform/random/Random.h"

namespace {

class PlantTreeTest : public EconomyTestWorld {
 protected:
  void SetUp() override {
    EconomyTestWorld::SetUp();
    session->CreateTreeCatalogue();
    manager = &session->Planting();
    // The three screen callbacks only note their names in `calls`, so a test can check which ran
    // and in what order without a view.
    manager->closeTabBar = [this] { calls.push_back("close tabs"); };
    manager->highlightBoard = [this] { calls.push_back("highlight"); };
    manager->normalBoard = [this] { calls.push_back("normal"); };
  }
  Tree& Type(int index) { return *TreeManager::Instance()->Trees()[index]; }
  PlantManager* manager = nullptr;
  std::vector<std::string> calls;
};

TEST_F(PlantTreeTest, FirstPlantingGrowsUntilTheTypeOpensItsGeneration) {
  Tree& oak = Type(0);
  manager->Highlight(oak);
  EXPECT_EQ(PlantManager::Instance(), manager);
  EXPECT_TRUE(manager->IsHighlighting());
  EXPECT_EQ(calls, (std::vector<std::string>{"close tabs", "highlight"}));
  auto held = manager->GetPlantTree();
  ASSERT_TRUE(held);
  // The held tree is one generation ahead of its type: the type is at 0 here, so the tree has 1.
  // With the type at 3, in the next test, it has 4.
  EXPECT_EQ(held->seed, 1);
  EXPECT_FALSE(held->Planting()) << "not yet placed: the type is not planting";
  oak.plantting = true;  // the shop row answers "On_Start_Plant_Waitting"
  EXPECT_TRUE(held->Planting());
  oak.Plant();
  EXPECT_EQ(oak.Seed(), 1);
  // Plant() has brought the type up to generation 1, which the held tree has too, so the tree is
  // no longer growing.
  EXPECT_FALSE(held->Planting());
  EXPECT_EQ(held->GetOxigenForScareScrowBooster(), 1);
}

TEST_F(PlantTreeTest, EarlierGenerationsKeepProducingAtFullLevel) {
  Tree& oak = Type(0);
  for (int i = 0; i < 3; ++i) oak.Plant();
  oak.upgrader.CurrentLevel(100);
  PlantTree first(&oak, 1), second(&oak, 2), third(&oak, 3);
  manager->Highlight(oak);
  EXPECT_EQ(manager->GetPlantTree()->seed, 4);

  struct Case {
    const PlantTree* tree;
    int level;
    const char* image;
  };
  // Only the newest generation follows the type's level of 100. The two earlier ones count as
  // level 3000, which also selects their picture.
  const Case cases[] = {{&first, 3000, "trees/oak_5"}, {&second, 3000, "trees/oak_5"}, {&third, 100, "trees/oak_1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.tree->CurrentLevel(), c.level) << c.tree->seed;
    EXPECT_EQ(oak.PlantTreeIcon(c.tree->CurrentLevel()), c.image) << c.tree->seed;
    EXPECT_GT(c.tree->GetOxigenForScareScrowBooster(), 0);
  }
  EXPECT_EQ(first.GetOxigenForScareScrowBooster(), 4477);
  EXPECT_EQ(third.GetOxigenForScareScrowBooster(), oak.GetCurrentEffectiveDps(100, 3));
  // The sale price goes by the type's level of 100, although the tree itself produces at 3000.
  EXPECT_EQ(first.GetOxigenSellTree(), oak.GetOxigenSellTree(100, 1));
}

TEST_F(PlantTreeTest, OneProductionCarriesTheMultipliersAndAFreshDraw) {
  Tree& oak = Type(0);
  oak.Plant();
  oak.upgrader.CurrentLevel(10);
  PlantTree planted(&oak, 1);
  // A bonus of 50 multiplies by 1.5 and the booster by 3, so a base yield of 11 becomes 49.5, or
  // 99 on a critical draw.
  Formula::AllGoldBonusArtifactValue = 50;
  Formula::BoosterProduction = 3;
  // A fixed seed repeats the same draws on each run. Of 2000 draws 5 % is 100 and 25 % is 500, and
  // the bounds below lie well to both sides of these.
  Random::Seed(7);
  int critical = 0;
  for (int i = 0; i < 2000; ++i) {
    SpecialNumber n = planted.GetOxigen();
    EXPECT_EQ(n.value, n.isCritical ? 11 * 1.5 * 3 * 2 : 11 * 1.5 * 3);
    critical += n.isCritical;
  }
  EXPECT_GT(critical, 40) << "about 5 % of the draws";
  EXPECT_LT(critical, 200);
  SectionSettings::criticalBoostActivate = true;
  critical = 0;
  for (int i = 0; i < 2000; ++i) critical += planted.GetOxigen().isCritical;
  EXPECT_GT(critical, 350) << "about 25 % with the critical boost";
  EXPECT_LT(critical, 650);
}

TEST_F(PlantTreeTest, NormalDropsTheHeldPlantingOnlyWhileHighlighting) {
  LogCapture log;
  manager->Normal();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(manager->GetPlantTree(), nullptr);
  EXPECT_TRUE(log.Contains("Plant Tree Null"));
  manager->Highlight(Type(1));
  manager->Normal();
  EXPECT_FALSE(manager->IsHighlighting());
  EXPECT_EQ(calls.back(), "normal");
  LogCapture quiet;
  EXPECT_EQ(manager->GetPlantTree(), nullptr);
}

TEST_F(PlantTreeTest, RecordsKeepTheGenerationAndTheBugMark) {
  PlantTree planted(&Type(2), 2);
  planted.AddBug(true);
  PlantTree copy(&Type(2));
  EXPECT_EQ(copy.seed, 0);
  copy.BindPersistentData(planted.GetPersistentData());
  EXPECT_EQ(copy.seed, 2);
  EXPECT_TRUE(copy.bug);
  copy.RemoveBug();
  EXPECT_FALSE(copy.bug);
  // A record of another class is refused with bad_cast instead of being read as a tree's.
  EXPECT_THROW(copy.BindPersistentData(std::make_shared<Tree::PersistentData>()), std::bad_cast);
  PlantTree typeless(nullptr, 3);
  EXPECT_FALSE(typeless.Planting());
}

}  // namespace
