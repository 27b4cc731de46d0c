// A reward is owed from the moment it is earned until it has landed: each landing piece is
// credited with the debt it pays off in the same write, and what a run leaves owed is paid when
// the next one starts.
#include "economy/OwedRewards.h"

#include <cmath>
#include <limits>

#include "core/DecimalText.h"
#include "core/LogCapture.h"
#include "economy/EconomyTestWorld.h"

namespace {

class OwedRewardsTest : public EconomyTestWorld {
 protected:
  void SetUp() override {
    EconomyTestWorld::SetUp();
    controller->currentCoin = 0;
  }
  OwedRewards& Owed() { return session->Owed(); }
  // A start on what the store holds, balances included.
  void StartAgain() {
    session.reset();
    StartSession();
  }
  double StoredCoins() const { return *DecimalText::Parse(prefs->GetString("Key_Money", "0")); }
};

TEST_F(OwedRewardsTest, WhatIsStillOwedIsPaidOnceAtTheNextStart) {
  Owed().Owe("LevelUpBonus_2", OwedRewards::Currency::Coins, 1681.5);
  Owed().Owe("Exchange", OwedRewards::Currency::Relics, 4);
  StartAgain();
  EXPECT_EQ(Coins(), 1681.5);
  EXPECT_EQ(controller->GetRelics(), 4);
  EXPECT_FALSE(session->Owed().IsOwed("LevelUpBonus_2"));
  EXPECT_FALSE(prefs->HasKey(OwedRewards::Key));
  StartAgain();
  EXPECT_EQ(Coins(), 1681.5);
}

TEST_F(OwedRewardsTest, EveryLandedPieceIsWrittenWithTheDebtItPaid) {
  Owed().Owe("bonus", OwedRewards::Currency::Coins, 100);
  Owed().Pay("bonus", 30);
  EXPECT_EQ(Coins(), 30);
  EXPECT_EQ(Owed().Owed("bonus"), 70);
  // The store holds balance + debt = the reward at every moment: a restart now pays the rest.
  EXPECT_EQ(StoredCoins(), 30);
  StartAgain();
  EXPECT_EQ(Coins(), 100);
}

TEST_F(OwedRewardsTest, APieceNeverPaysMoreThanIsOwedAndAPaidRewardNothing) {
  Owed().Owe("bonus", OwedRewards::Currency::Coins, 10);
  Owed().Pay("bonus", 25);
  EXPECT_EQ(Coins(), 10);
  EXPECT_FALSE(Owed().IsOwed("bonus"));
  Owed().Pay("bonus", 5);
  EXPECT_EQ(Coins(), 10);
}

TEST_F(OwedRewardsTest, ATripledRewardReplacesThePlainOne) {
  Owed().Owe("bonus", OwedRewards::Currency::Coins, 10);
  Owed().Owe("bonus", OwedRewards::Currency::Coins, 30);
  StartAgain();
  EXPECT_EQ(Coins(), 30);
}

TEST_F(OwedRewardsTest, AnAmountThatIsNotOneIsRefused) {
  LogCapture log;
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -1.0})
    Owed().Owe("bad", OwedRewards::Currency::Coins, bad);
  EXPECT_FALSE(Owed().IsOwed("bad"));
  EXPECT_TRUE(log.Contains("Owed reward bad refused"));
}

TEST_F(OwedRewardsTest, AnUnreadableDocumentCostsOnlyItself) {
  const struct {
    const char* name;
    const char* document;
    double paid;
  } cases[] = {
      {"not JSON", "{oops", 0},
      {"not an object", "[1, 2]", 0},
      {"one bad entry", R"({"a": {"currency": "coins", "amount": "lots"}, "b": {"currency": "coins", "amount": 5}})",
       5},
      {"unknown currency", R"({"a": {"currency": "gems", "amount": 7}})", 0},
      {"negative", R"({"a": {"currency": "coins", "amount": -7}})", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs->DeleteAll();
    prefs->SetString(OwedRewards::Key, c.document);
    LogCapture log;
    StartAgain();
    EXPECT_EQ(Coins(), c.paid);
    EXPECT_TRUE(log.Contains("Owed reward"));
  }
}

TEST_F(OwedRewardsTest, ALevelUpOwesItsBonusUnderTheLevelReached) {
  session->Level().CurrentLevel().AdditiveOxigen(500);
  ASSERT_NE(session->Level().NextLevel(), nullptr);
  EXPECT_DOUBLE_EQ(Owed().Owed(LevelData::LevelUpBonusKey(2)), std::pow(2.0, 1.75) * 500);
  EXPECT_EQ(prefs->GetInt(LevelData::CurrentLevelIndexKey), 2);
  EXPECT_TRUE(prefs->HasKey(OwedRewards::Key));
}

}  // namespace
