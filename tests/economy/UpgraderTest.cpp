/*
 * Checks the level counter behind upgrades: what steps cost, how many a budget buys, where they
 * stop, and when listeners hear of them. A stand-alone subclass with simple prices replaces the
 * real cost curve, so each sum can be worked out by hand. The fixture's listener notes the level
 * at each notification, which lets the tests tell changes that notify from those that stay quiet.
 */
#include "economy/Upgrader.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "economy/Tree.h"
#include "economy/TreeUpgrader.h"

namespace {

// Step n costs n + 1, so sums are easy to check by hand.
class StepUpgrader : public Upgrader {
 public:
  // Overriding one GetCost hides the base class's other overloads, so the using line is needed for
  // calls without an argument.
  double GetCost(int n) const override { return n + 1.0; }
  using Upgrader::GetCost;
};

class UpgraderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    upgrader.OnUpgraded.push_back([this](Upgrader& u) { notified.push_back(u.CurrentLevel()); });
  }
  StepUpgrader upgrader;
  std::vector<int> notified;
};

TEST_F(UpgraderTest, StepsStopAtTheCeiling) {
  upgrader.CurrentLevel(2999);
  // From 2999 only one step is left, so asking for ten costs just that step: 2999 + 1 = 3000.
  EXPECT_EQ(upgrader.GetTotalCost(10), upgrader.GetCost(2999));
  EXPECT_EQ(upgrader.Upgrade(10), 3000.0);
  EXPECT_EQ(upgrader.CurrentLevel(), 3000);
  EXPECT_EQ(upgrader.NextLevel(), -1);
  EXPECT_TRUE(upgrader.MaxUpgraded());
  EXPECT_EQ(upgrader.GetCost(), 0.0);

  // At the ceiling: one step takes nothing and stays quiet, several steps still notify.
  notified.clear();
  EXPECT_EQ(upgrader.Upgrade(), 0.0);
  EXPECT_TRUE(notified.empty());
  EXPECT_EQ(upgrader.Upgrade(5), 0.0);
  EXPECT_EQ(notified, std::vector<int>{3000});
  EXPECT_FALSE(upgrader.CanUpgrade(1e300, 1));
}

TEST_F(UpgraderTest, TotalCostSumsTheNextSteps) {
  upgrader.CurrentLevel(3);
  struct Case {
    int total;
    double cost;
  };
  // From level 3 the remaining steps cost 4 up to 3000, which is 2997 terms. INT_MAX must be cut
  // to that range without overflowing when added to the level.
  for (Case c : {Case{0, 0}, {-4, 0}, {1, 4}, {3, 4 + 5 + 6}, {INT_MAX, (4.0 + 3000.0) * 2997 / 2}}) {
    EXPECT_EQ(upgrader.GetTotalCost(c.total), c.cost) << c.total;
  }
}

TEST_F(UpgraderTest, BudgetAffordsConsecutiveSteps) {
  upgrader.CurrentLevel(1);  // steps cost 2, 3, 4, ...
  struct Case {
    double money;
    int levels;
  };
  // Steps are bought in order and only whole: 5 covers 2 + 3, while 4.99 stops after the first.
  // Unlimited money buys 2999 levels, from 1 to the ceiling.
  for (Case c : {Case{0, 0}, {1.99, 0}, {2, 1}, {4.99, 1}, {5, 2}, {9, 3}, {1e300, 2999}}) {
    EXPECT_EQ(upgrader.GetMaxLevelsCanUpgrade(c.money), c.levels) << c.money;
  }
  upgrader.CurrentLevel(3000);
  EXPECT_EQ(upgrader.GetMaxLevelsCanUpgrade(1e300), 0);
}

TEST_F(UpgraderTest, UpgradeReturnsTheShownPrice) {
  upgrader.Wakeup();
  EXPECT_EQ(upgrader.CurrentLevel(), 1);
  double shown = upgrader.GetCost();
  EXPECT_EQ(upgrader.Upgrade(), shown);
  EXPECT_EQ(upgrader.CurrentLevel(), 2);
  EXPECT_EQ(notified, std::vector<int>{2});
  EXPECT_TRUE(upgrader.CanUpgrade(3, 1));
  // At level 2 the next step costs 3, so 2.5 is too little while exactly 3 is enough.
  EXPECT_FALSE(upgrader.CanUpgrade(2.5, 1));
  // A negative count takes no steps.
  EXPECT_EQ(upgrader.Upgrade(-3), 0.0);
  EXPECT_EQ(upgrader.CurrentLevel(), 2);
}

TEST_F(UpgraderTest, ResetNotifiesWithLevelZero) {
  // Setting the level directly doesn't notify, so the list holds only the 0 from Reset.
  upgrader.CurrentLevel(40);
  upgrader.Reset();
  EXPECT_EQ(notified, std::vector<int>{0});
}

TEST_F(UpgraderTest, BindingClampsTheStoredLevel) {
  struct Case {
    int stored, bound;
  };
  for (Case c : {Case{5000, 3000}, {-3, 0}, {17, 17}}) {
    auto record = std::make_shared<Upgrader::PersistentData>();
    record->currentLevel = c.stored;
    upgrader.BindPersistentData(record);
    EXPECT_EQ(upgrader.CurrentLevel(), c.bound) << c.stored;
  }
  // Binding stays quiet even where it had to clamp the level, so loading a save doesn't look like
  // an upgrade to listeners.
  EXPECT_TRUE(notified.empty());
  // A subclass record binds too; its level is what counts.
  auto treeRecord = std::make_shared<TreeUpgrader::TreePersistentData>();
  treeRecord->currentLevel = 12;
  upgrader.BindPersistentData(treeRecord);
  EXPECT_EQ(upgrader.CurrentLevel(), 12);
  auto copy = std::dynamic_pointer_cast<Upgrader::PersistentData>(upgrader.GetPersistentData());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->currentLevel, 12);
}

TEST_F(UpgraderTest, BindingARecordOfAnotherClassIsRefused) {
  // The class is checked before anything is taken over, so a refused record leaves the level at 0.
  EXPECT_THROW(upgrader.BindPersistentData(std::make_shared<Tree::PersistentData>()), std::bad_cast);
  EXPECT_EQ(upgrader.CurrentLevel(), 0);
}

}  // namespace
