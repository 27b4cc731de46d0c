// The tutorial on the real game screen of a fresh game: the buttons it allows, hiding a step by
// closing the tab bar and showing it again, the booster steps, and the end of the gold rain.
#include <gtest/gtest.h>

#include "boosters/view/PowerUpViewManager.h"
#include "core/SectionSettings.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "tutorial/TutorialManager.h"
#include "ui/GameScreenTestSupport.h"

namespace {
// The tutorial needs an empty store at the moment the scene is built, so this fixture builds the
// screen itself rather than letting GameScreenTest do it.
class TutorialSceneTest : public GameScreenTest {
 protected:
  void SetUp() override {
    // Calls the setup two levels up and skips GameScreenTest's, which would build the screen at
    // once while the store still marks the tutorial as finished.
    MenuSceneTest::SetUp();
    // A fresh game: nothing stored, so the tutorial begins.
    Preferences::Instance().DeleteAll();
    // The game scene makes its own session, so the one from the base fixture has to go before
    // Build.
    session.reset();
    GameScene::Build();
    GameScreen::Build();
    Frames(2);
    tab = Tab::Instance();
    tutorial = TutorialManager::Instance();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use this pointer
    // unchecked.
    ASSERT_NE(tutorial, nullptr);
  }
  // The path must name an existing object that has a Button, because the result is used without a
  // null check.
  static bool Interactable(const char* path) { return Get<Button>(path)->IsInteractable(); }
  static bool Shown(const char* step) { return Find(step)->ActiveSelf(); }
  // Clicks, then lets frame time pass so that the animations and delayed steps behind the click
  // can finish; 0.7 s is 42 frames of 1/60 s.
  void Press(const char* path, double seconds = 0.7) {
    Get<Button>(path)->Click();
    RunSeconds(seconds);
  }
  // Taps through the first steps up to the shop's first row.
  void ToTheFirstShopRow() {
    Press("TapToContinue", 0.2);
    Press("treeTabButton", 1.0);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(tutorial->CurrentTutorialType(), TutorialType::TapHereToPlant);
  }

  TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialSceneTest, AFreshGameBeginsWithTheIntroductionAndOnlyTheTreeButton) {
  EXPECT_EQ(tutorial->CurrentTutorialType(), TutorialType::TapToContinue);
  EXPECT_TRUE(tutorial->TutorialShow());
  EXPECT_TRUE(Shown("TapToContinue"));
  EXPECT_TRUE(Interactable("treeTabButton"));
  EXPECT_FALSE(Interactable("powerUpTabButton"));
  EXPECT_FALSE(Interactable("moveTabButton"));
  EXPECT_FALSE(Interactable("settingButton"));
}

TEST_F(TutorialSceneTest, ClosingTheTabBarHidesTheStepAndReopeningTheShopShowsItAgain) {
  ToTheFirstShopRow();
  EXPECT_TRUE(Shown("TapHereToPlant"));
  tab->OnCloseButtonClick();
  RunSeconds(0.7);
  EXPECT_FALSE(Shown("TapHereToPlant"));
  // Hiding is separate from progress: the step's object is inactive, yet it remains the current
  // step and TutorialShow stays true.
  EXPECT_EQ(tutorial->CurrentTutorialType(), TutorialType::TapHereToPlant) << "still current";
  EXPECT_TRUE(tutorial->TutorialShow());
  Press("treeTabButton", 1.0);
  EXPECT_TRUE(Shown("TapHereToPlant"));
  EXPECT_TRUE(tutorial->CanActivate(TutorialType::TapHereToPlant, false, false));
}

TEST_F(TutorialSceneTest, AHiddenBoosterStepComesBackUntilItHasEnded) {
  // Allows the booster button directly, which saves playing through the planting steps. The flag
  // is static, so ButtonsChanged is called on the manager afterwards, before the press.
  TutorialManager::PowerUpButtonShow(true);
  tutorial->ButtonsChanged();
  Press("powerUpTabButton", 1.0);
  ASSERT_EQ(tutorial->CurrentTutorialType(), TutorialType::TapToActiveBooster);
  EXPECT_FALSE(Interactable("GhostFarmer/thisButton"));
  tab->OnCloseButtonClick();
  RunSeconds(0.7);
  EXPECT_FALSE(Shown("TapToActiveBooster"));
  EXPECT_FALSE(Interactable("GhostFarmer/thisButton")) << "the others wait until the step ends";
  Press("powerUpTabButton", 1.0);
  EXPECT_TRUE(Shown("TapToActiveBooster"));
  // Gold rain is the one booster this step waits for. Firing it ends the step and releases the
  // other boosters.
  Press("GoldRain/thisButton", 0.3);
  EXPECT_EQ(tutorial->CurrentTutorialType(), TutorialType::LookYourBoosterIsActive);
  EXPECT_TRUE(Interactable("GhostFarmer/thisButton"));
  // The default is true, so a false answer proves that the end of the step was stored; an absent
  // key would give true.
  EXPECT_FALSE(SectionSettings::GetBool(TutorialManager::Tap_To_Active_Booster_Show_Key, true));
  EXPECT_FALSE(tutorial->CanActivate(TutorialType::TapToActiveBooster, true, false)) << "never shown again";
}

TEST_F(TutorialSceneTest, TheGoldRainEndingWithTheTabBarClosedStillLeadsToTheLastStep) {
  // Gold rain was fired from its step, which has ended.
  SectionSettings::SetBool(TutorialManager::Tap_To_Active_Booster_Show_Key, false);
  tutorial->Activate(TutorialType::LookYourBoosterIsActive);
  // The bar must start closed, otherwise the PowerUp state below would not show that the end of
  // the gold rain opened it.
  ASSERT_EQ(tab->tabState, TabState::Hide);
  // Ends the gold rain by hand instead of waiting for its time to run out.
  PowerUpViewManager::Instance()->DeActivateGoldRain();
  RunSeconds(1.0);
  EXPECT_EQ(tab->tabState, TabState::PowerUp) << "the booster panel opens";
  EXPECT_EQ(tutorial->CurrentTutorialType(), TutorialType::UpgradeBooster);
  EXPECT_TRUE(Shown("UpgradeBooster"));
  // Completing the last step closes the bar, frees all the buttons checked here and deactivates
  // the Tutorial root object.
  Press("UpgradeBooster/descriptionContainer/completedButton", 1.0);
  EXPECT_TRUE(tutorial->TutorialDone());
  EXPECT_EQ(tab->tabState, TabState::Hide);
  EXPECT_TRUE(Interactable("powerUpTabButton"));
  EXPECT_TRUE(Interactable("moveTabButton"));
  EXPECT_TRUE(Interactable("settingButton"));
  EXPECT_FALSE(Find("Tutorial")->ActiveSelf());
}

TEST_F(TutorialSceneTest, PlantingDisablesTheTreeButtonAndTheGrownTreeBringsTheTapStep) {
  ToTheFirstShopRow();
  Press("TreeRow0/unlockButton", 1.0);
  ASSERT_EQ(tutorial->CurrentTutorialType(), TutorialType::TapToSelectSlotToPlant);
  Press("0/slot0/plantButton", 0.3);
  // No step is current between planting and the grown tree; only the waiting flag records that the
  // tap step is still to come.
  EXPECT_EQ(tutorial->CurrentTutorialType(), TutorialType::None);
  EXPECT_FALSE(Interactable("treeTabButton")) << "until the tutorial ends";
  EXPECT_TRUE(TutorialManager::WaittingToShowTapToGetMoreTokens());
  // The growth follows the wall clock; the tap step comes a second after it.
  static_cast<ManualClock&>(Clock::Instance()).Advance(2);
  // Covers the one-second delay with half a second to spare.
  RunSeconds(1.5);
  EXPECT_FALSE(TutorialManager::WaittingToShowTapToGetMoreTokens());
  EXPECT_EQ(tutorial->CurrentTutorialType(), TutorialType::TapToGetMoreTokens);
  EXPECT_FALSE(Interactable("powerUpTabButton"));
}

TEST_F(TutorialSceneTest, ADoneTutorialAnswersNoStepButStillSaysWhichShows) {
  ToTheFirstShopRow();
  // Marks the tutorial done while TapHereToPlant is still the current step, which is what the
  // calls below depend on.
  tutorial->TutorialDone(true);
  for (TutorialType type : {TutorialType::TapToContinue, TutorialType::TapHereToPlant, TutorialType::UpgradeBooster})
    EXPECT_FALSE(tutorial->CanActivate(type, false, false)) << TutorialTypeName(type);
  // With the last argument true, the question is about the step now showing: TapHereToPlant gets a
  // yes even though the tutorial is done, and TapToContinue gets a no.
  EXPECT_TRUE(tutorial->CanActivate(TutorialType::TapHereToPlant, false, true));
  EXPECT_FALSE(tutorial->CanActivate(TutorialType::TapToContinue, false, true));
  EXPECT_FALSE(tutorial->CanActivate(TutorialType::BugTutorial, true, true)) << "no such step object";
}

TEST_F(TutorialSceneTest, FinishingFromAnyStepEndsItAndAllowsEveryButton) {
  ToTheFirstShopRow();
  // Unlike TutorialDone(true) in the test above, Finish is checked to clear the current step and
  // hide its object too.
  tutorial->Finish();
  EXPECT_TRUE(tutorial->TutorialDone());
  EXPECT_EQ(tutorial->CurrentTutorialType(), TutorialType::None);
  EXPECT_FALSE(Shown("TapHereToPlant"));
  EXPECT_TRUE(Interactable("powerUpTabButton"));
  // The default is false here, so a true answer can only come from the stored key.
  EXPECT_TRUE(SectionSettings::GetBool(TutorialManager::Tutorial_Done_Key, false));
}
}  // namespace
