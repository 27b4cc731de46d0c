// Balances stay finite numbers: an amount that is not one changes nothing, a sum stops at the
// largest double, and a price that is not finite cannot be bought whatever the balance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/DecimalText.h"
#include "core/LogCapture.h"
#include "economy/EconomyTestWorld.h"
#include "economy/Formula.h"
#include "economy/Tree.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Max = std::numeric_limits<double>::max();

class FiniteBalanceTest : public EconomyTestWorld {
 protected:
  // The tree is tied to the session's wallet and events, so an upgrade would pay from the balance
  // that Coins() reads. The caller owns the tree and must let it go before the session, since it
  // points into both.
  std::unique_ptr<Tree> MakeTree() {
    auto tree = std::make_unique<Tree>();
    tree->name = "Oak";
    tree->idString = "oak";
    tree->treeAvatars.push_back(TreeAvatar{"icon", "plant", 100.0f});
    tree->Wakeup();
    tree->Connect(controller, &session->Events());
    tree->upgrader.seed = 1;
    tree->upgrader.CurrentLevel(5);
    return tree;
  }
};

TEST_F(FiniteBalanceTest, AmountsThatAreNotNumbersChangeNoBalance) {
  LogCapture log;
  // Spending needs the same guard as adding: taking away minus infinity would make the balance
  // infinite, and one NaN would stay in each later sum.
  for (double bad : {Inf, -Inf, std::nan("")}) {
    controller->AddCoin(bad);
    controller->SpendCoin(bad);
    controller->AddRelics(bad);
    controller->SpendRelics(bad);
  }
  EXPECT_EQ(Coins(), StartCoins);
  EXPECT_EQ(controller->GetRelics(), 0);
  EXPECT_TRUE(log.Contains("not a number"));
}

TEST_F(FiniteBalanceTest, ASumPastTheLargestDoubleStopsThere) {
  controller->AddCoin(Max);
  // The first addition already gives the largest double, as 1e9 is too small to change it. This
  // one would overflow to infinity without the limit.
  controller->AddCoin(Max);
  controller->AddRelics(Max);
  controller->AddRelics(Max);
  EXPECT_EQ(Coins(), Max);
  EXPECT_EQ(controller->GetRelics(), Max);
  controller->Save();
  // Rounded to 15 digits the largest double becomes 1.79769313486232E+308, which lies above it and
  // would overflow when read, so the saved text must not simply be that.
  EXPECT_TRUE(std::isfinite(*DecimalText::Parse(prefs->GetString("Key_Money"))));
}

TEST_F(FiniteBalanceTest, AStoredBalanceThatIsNotFiniteStartsAtZero) {
  // The first two are names, while "1e999" is a well-formed number too large for a double. All
  // three must end as zero with an error in the log.
  for (const char* text : {"NaN", "Infinity", "1e999"}) {
    SCOPED_TRACE(text);
    prefs->SetString("Key_Money", text);
    prefs->SetString("Key_Relics", text);
    LogCapture log;
    session.reset();
    StartSession();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(controller->GetRelics(), 0);
    EXPECT_TRUE(log.Contains("Can't get coin???"));
  }
}

TEST_F(FiniteBalanceTest, APriceThatIsNotFiniteCannotBeBought) {
  for (double discount : {-Inf, std::nan("")}) {
    SCOPED_TRACE(discount);
    auto tree = MakeTree();
    controller->currentCoin = Max;
    // The price factor is one minus a hundredth of this value, so minus infinity makes the price
    // infinite and NaN makes it NaN. A test such as "price > coins" is false for NaN and would let
    // the purchase through.
    Formula::ReducedTreeUpgradeCostValue = discount;
    EXPECT_FALSE(tree->CanUpgrade(1, Max));
    EXPECT_FALSE(tree->upgrader.CanUpgrade(Max, 1));
    // The shop's button reads this: no level is within reach.
    EXPECT_EQ(tree->upgrader.GetMaxLevelsCanUpgrade(Max), 0);
    EXPECT_EQ(tree->Upgrade(1), 0);
    EXPECT_EQ(tree->CurrentLevel(), 5);
    EXPECT_EQ(Coins(), Max);
    // The discount is static and would otherwise carry over to the tests that follow.
    Formula::ReducedTreeUpgradeCostValue = 0;
  }
}

}  // namespace
