// The wheel section of the Shop tab on the real game screen: the one button of each state, shown
// whoever changed the state, the wheel drawn at the model's angle, and the claim granting once.
#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "spin/SpinManager.h"
#include "ui/BaseScene.h"
#include "ui/GameScreenTestSupport.h"

namespace {
using State = SpinManager::SpinState;

class SpinPanelTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    tab->OpenTab(TabState::Shop);
    Frames(40);
    ASSERT_EQ(tab->tabState, TabState::Shop);
  }
  static SpinManager& Wheel() { return *SpinManager::Instance(); }
  static ManualClock& Wall() { return static_cast<ManualClock&>(Clock::Instance()); }
  static bool Shown(const char* name) {
    GameObject* object = Find((std::string("spinButtons/") + name).c_str());
    return object && object->ActiveInHierarchy();
  }
  // Which of the four buttons shows; "" for none or more than one.
  static std::string OnlyButtonShown() {
    std::string shown;
    for (const char* name : {"spinButton", "watchVideoButton", "remainingButton", "spinningButton"})
      if (Shown(name)) shown = shown.empty() ? name : "several";
    return shown;
  }
  static void Press(const char* path) {
    Button* button = Get<Button>(path);
    ASSERT_NE(button, nullptr) << path;
    button->Click();
    Frames(15);
  }
  static bool PopupOpen() { return Menu::Instance()->baseScene->HasPanel(); }
  static std::string TextOf(const char* path) {
    Label* label = Get<Label>(path);
    return label ? label->Text() : "";
  }
};

TEST_F(SpinPanelTest, EachStateShowsItsOneButton) {
  EXPECT_EQ(OnlyButtonShown(), "spinButton");
  Press("spinButtons/spinButton");
  EXPECT_TRUE(Wheel().Spinning());
  EXPECT_EQ(OnlyButtonShown(), "spinningButton");
  EXPECT_FALSE(Get<Button>("spinButtons/spinningButton")->Interactable());
  EXPECT_FALSE(tab->CanClose());
  // The drawn wheel follows the model's angle.
  EXPECT_FLOAT_EQ(Find("spinItemContainer")->Transform().LocalRotation(), Wheel().Angle());

  RunSeconds(3.5);
  EXPECT_FALSE(Wheel().Spinning());
  EXPECT_TRUE(tab->CanClose());
  EXPECT_FLOAT_EQ(Find("spinItemContainer")->Transform().LocalRotation(), 1200.0f);
  EXPECT_EQ(OnlyButtonShown(), "watchVideoButton");
  EXPECT_EQ(TextOf("spinRemainingVideoText"), "04:00:00");
  ASSERT_TRUE(PopupOpen());

  // A second press on the claim grants nothing more.
  Button* claim = Get<Button>("claimButton");
  ASSERT_NE(claim, nullptr);
  claim->Click();
  claim->Click();
  RunSeconds(1);
  EXPECT_EQ(GameController::Instance()->GetRelics(), 3);  // the first spin's card
  EXPECT_FALSE(PopupOpen());

  // A change the panel did not make shows as well: the countdown runs out.
  Wall().Advance(4 * 3600 + 1);
  Frames(2);
  EXPECT_EQ(Wheel().State(), State::ReadyToSpin);
  EXPECT_EQ(OnlyButtonShown(), "spinButton");
}

TEST_F(SpinPanelTest, AnotherTabMidTurnCanCloseAndThePrizeWaitsForTheWheel) {
  Press("spinButtons/spinButton");
  ASSERT_FALSE(tab->CanClose());
  tab->OnClick(TabState::PowerUp);
  Frames(2);
  EXPECT_TRUE(tab->CanClose());
  RunSeconds(3.5);
  EXPECT_FALSE(Wheel().Spinning());
  EXPECT_FALSE(PopupOpen());
  tab->OnClick(TabState::Shop);
  Frames(3);
  EXPECT_TRUE(PopupOpen());
  EXPECT_TRUE(tab->CanClose());
}

}  // namespace
