// The HUD on the real game screen: the coin counter, the level meter and its button, flying
// rewards credited as they land, and the level-up bonus popup.
#include <gtest/gtest.h>

#include <cmath>

#include "GameScreenTestSupport.h"
#include "core/StringExtension.h"
#include "economy/IRatePromptCheck.h"
#include "economy/OwedRewards.h"
#include "platform/ui/Label.h"
#include "ui/BaseScene.h"
#include "ui/FlyViewManager.h"
#include "ui/LevelUpBonusPopUp.h"
#include "ui/LevelView.h"

namespace {
// Stands in for the rating prompt and only counts how often it is asked for.
class RecordingRateCheck : public IRatePromptCheck {
 public:
  void CheckAndShowRatePopup() override { ++checks; }
  int checks = 0;
};

class HudTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    IRatePromptCheck::SetInstance(&rate);
    flyer = FlyViewManager::Instance();
    ASSERT_NE(flyer, nullptr);
    // Coins are the default target of the flying icons in these tests; the relic test points the
    // flyer elsewhere.
    flyer->StoreSth(Menu::Instance()->coinFlyTargetText.Get());
    flyer->SetTargetTran(Menu::Instance()->coinFlyTargetObject.Get());
  }
  void TearDown() override {
    // The registered object is a member of this fixture, so it is unregistered before the fixture
    // is destroyed.
    IRatePromptCheck::SetInstance(nullptr);
    GameScreenTest::TearDown();
  }
  static double Coins() { return GameController::Instance()->GetCoin(); }
  static Level& CurrentLevel() { return LevelManager::Instance()->CurrentLevel(); }
  // Fills the first level's meter, presses the level-up button and gives the popup two frames to
  // open. Returns null unless the bonus popup is the only one open, which the last test uses to
  // show that no bonus came.
  LevelUpBonusPopUp* OpenBonusAtLevel2() {
    CurrentLevel().CurrentOxigen(CurrentLevel().MaxOxigen());
    LevelView* view = Get<LevelView>("levelView");
    view->OnLevelUpButtonClick();
    Frames(2);
    auto paths = BaseScene::Instance()->OpenPopupPaths();
    if (paths != std::vector<std::string>{LevelUpBonusPopUp::Path}) return nullptr;
    return BaseScene::Instance()->currentPopups.back()->GetComponent<LevelUpBonusPopUp>();
  }

  RecordingRateCheck rate;
  FlyViewManager* flyer = nullptr;
};

TEST(FlySprayTest, TenIconsAddUpToTheAmountAndSmallAmountsFlyWholeCoins) {
  struct Case {
    double n;
    std::vector<double> values;
  };
  // About 1681.79. Nine icons carry 168 each, 1512 together, and the tenth carries the remaining
  // 169.79 or so, which makes the sum exact.
  const double bonus = 500 * std::pow(2.0, 1.75);
  const Case cases[] = {
      {bonus, {168, 168, 168, 168, 168, 168, 168, 168, 168, bonus - 1512}},
      {3, {1, 1, 1}},
      {2.5, {1, 1, 1}},
      {0, {}},
      {-4, {}},
      {10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // Compares doubles exactly, so the expected last value is written as the same subtraction and
    // not as a rounded number.
    EXPECT_EQ(FlyViewManager::SprayValues(c.n), c.values);
  }
}

TEST_F(HudTest, AFlyingRewardIsCreditedExactlyAsItsIconsLand) {
  SetCoins(0);
  const double bonus = 500 * std::pow(2.0, 1.75);
  int done = 0;
  flyer->Collect(bonus, {0, 0}, ObjectFlyType::Coin, [&done] { ++done; });
  RunSeconds(0.4);
  // At 0.4 s all ten icons are in the air and none has landed, so the balance has not moved yet.
  EXPECT_EQ(flyer->IconsInFlight(), 10);
  EXPECT_EQ(Coins(), 0);
  RunSeconds(1.2);
  EXPECT_EQ(flyer->IconsInFlight(), 0);
  EXPECT_DOUBLE_EQ(Coins(), bonus);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Menu::Instance()->coinFlyTargetText->Text(), StringExtension::ToCurrency(Coins()));
}

TEST_F(HudTest, AnOwedRewardIsPaidOffItsDebtAsItsIconsLandAndOnlyOnce) {
  SetCoins(0);
  OwedRewards& owed = *OwedRewards::Instance();
  const double bonus = 500 * std::pow(2.0, 1.75);
  // The debt is recorded under the same id that Collect receives below; that id is what lets each
  // landing icon reduce it.
  owed.Owe("bonus", OwedRewards::Currency::Coins, bonus);
  flyer->Collect(bonus, {0, 0}, ObjectFlyType::Coin, nullptr, "bonus");
  RunSeconds(1.1);
  // Half-way through the landing, balance and debt add up to the reward.
  EXPECT_GT(Coins(), 0);
  // Coins gained and debt left must always add up to the reward, so stopping at any point in the
  // landing neither loses nor doubles it.
  EXPECT_DOUBLE_EQ(Coins() + owed.Owed("bonus"), bonus);
  RunSeconds(0.6);
  EXPECT_DOUBLE_EQ(Coins(), bonus);
  EXPECT_FALSE(owed.IsOwed("bonus"));
  // A reward already paid (at a start, say) credits nothing when its icons land.
  flyer->Collect(bonus, {0, 0}, ObjectFlyType::Coin, nullptr, "bonus");
  RunSeconds(1.6);
  EXPECT_DOUBLE_EQ(Coins(), bonus);
}

TEST_F(HudTest, RelicsFlyToTheRelicBalance) {
  // Both the text and the target object are switched, as SetUp had aimed them at the coin counter.
  flyer->StoreSth(Menu::Instance()->relicsFlyTargetText.Get());
  flyer->SetTargetTran(Menu::Instance()->relicsFlyTargetObject.Get());
  flyer->Collect(3, {0, 0}, ObjectFlyType::Relics, nullptr);
  RunSeconds(1.5);
  EXPECT_EQ(GameController::Instance()->GetRelics(), 3);
  EXPECT_EQ(Menu::Instance()->relicsFlyTargetText->Text(), "3");
}

TEST_F(HudTest, CollectingNothingFliesNothingAndStillCallsBackOnce) {
  int done = 0;
  flyer->Collect(0, {0, 0}, ObjectFlyType::Coin, [&done] { ++done; });
  Frames(3);
  EXPECT_EQ(flyer->IconsInFlight(), 0);
  // With no icon to land, the callback still has to come, or a caller waiting for it would never
  // go on.
  EXPECT_EQ(done, 1);
}

TEST_F(HudTest, TheLevelUpButtonShowsWhenTheRoundedMeterIsFullButActsOnlyOnAFullMeter) {
  LevelView* view = Get<LevelView>("levelView");
  ASSERT_NE(view, nullptr);
  view->Refresh();
  EXPECT_FALSE(view->levelUpButton->ActiveSelf());
  EXPECT_TRUE(view->progressParent->ActiveSelf());

  // Level 1 needs 500. 499.6 rounds to 500, which is enough to show the button, but the click
  // compares the unrounded amount and leaves the level at 1.
  CurrentLevel().CurrentOxigen(499.6);
  view->Refresh();
  EXPECT_TRUE(view->levelUpButton->ActiveSelf());
  EXPECT_FALSE(view->progressParent->ActiveSelf());
  EXPECT_TRUE(view->showLevelUpFirstTime);
  view->OnLevelUpButtonClick();
  EXPECT_EQ(CurrentLevel().Index(), 1);

  RunSeconds(0.2);  // the click guard reopens
  CurrentLevel().CurrentOxigen(500);
  view->OnLevelUpButtonClick();
  EXPECT_EQ(CurrentLevel().Index(), 2);
  EXPECT_FALSE(view->levelUpButton->ActiveSelf());
  EXPECT_EQ(view->levelText->Text(), "2");
}

TEST_F(HudTest, TheBonusPopupShowsTheNewLevelsMeterAndCollectingCreditsItOnce) {
  SetCoins(0);
  LevelUpBonusPopUp* popup = OpenBonusAtLevel2();
  ASSERT_NE(popup, nullptr);
  // The level has already gone up, so this is the second level's meter: 500 * 2^1.75, about
  // 1681.79.
  const double bonus = CurrentLevel().MaxOxigen();
  EXPECT_NEAR(bonus, 1681.79, 0.01);
  EXPECT_EQ(popup->earningText->Text(), "<sprite=0> " + StringExtension::ToCurrency(bonus));
  // Three claims in a row, two by button and one by video; only the first may count.
  popup->Collect();
  popup->Collect();
  popup->OnWatchVideoX3Completed();
  RunSeconds(0.3);
  EXPECT_EQ(Coins(), 0);
  RunSeconds(1.5);
  EXPECT_DOUBLE_EQ(Coins(), bonus);
  EXPECT_TRUE(BaseScene::Instance()->currentPopups.empty());
  EXPECT_TRUE(BaseScene::Instance()->currentPanels.empty());
  // Two further seconds would reveal a late second payment from the repeated claims.
  RunSeconds(2);
  EXPECT_DOUBLE_EQ(Coins(), bonus);
  EXPECT_EQ(rate.checks, 1);
}

TEST_F(HudTest, ACompletedVideoTriplesTheBonusFromTheNextFrame) {
  SetCoins(0);
  LevelUpBonusPopUp* popup = OpenBonusAtLevel2();
  ASSERT_NE(popup, nullptr);
  const double bonus = popup->_earning;
  // Only sets the flag that reports the video as finished; the popup picks it up in its next frame
  // and pays without a press.
  popup->_isVideoCompleted = true;
  Frames(1);
  EXPECT_TRUE(popup->_received);
  EXPECT_TRUE(popup->_x3Reward);
  popup->Collect();  // already received: nothing more
  RunSeconds(0.6);
  EXPECT_EQ(popup->earningText->Text(), "<sprite=0> " + StringExtension::ToCurrency(3 * bonus));
  RunSeconds(2);
  // The amount arrives as a sum of several icons, so a tiny rounding error is allowed, about
  // 0.0000017 coins here.
  EXPECT_NEAR(Coins(), 3 * bonus, 1e-9 * bonus);
  EXPECT_NEAR(Coins(), 5045.378, 0.001);
}

TEST_F(HudTest, WithTheRatingSwitchedOffNoRatingIsOffered) {
  SectionSettings::SetBool(LevelUpBonusPopUp::RateShowKey, false);
  LevelUpBonusPopUp* popup = OpenBonusAtLevel2();
  ASSERT_NE(popup, nullptr);
  popup->Collect();
  RunSeconds(3);
  EXPECT_EQ(rate.checks, 0);
}

TEST_F(HudTest, ALevelUpWhileAnotherPopupIsOpenShowsNoBonus) {
  // An entry in the panel stack is enough to block the bonus; no real popup has to be open.
  BaseScene::Instance()->currentPanels.emplace_back(GameObject::Create("Panel", &BaseScene::Instance()->Owner()));
  EXPECT_EQ(OpenBonusAtLevel2(), nullptr);
  // Only the popup is dropped; the level-up itself still takes place.
  EXPECT_EQ(CurrentLevel().Index(), 2);
}
}  // namespace
