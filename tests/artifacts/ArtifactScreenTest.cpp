// The Shop tab's artifact rows and the relic exchange popup on the real game screen.
#include <gtest/gtest.h>

#include <string>

#include "artifacts/ArtifactManager.h"
#include "artifacts/view/ExchangePopup.h"
#include "core/SectionSettings.h"
#include "core/StringExtension.h"
#include "economy/EconomyTestWorld.h"
#include "economy/OfflineEarning.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "ui/BaseScene.h"
#include "ui/GameScreenTestSupport.h"

namespace {

// Drives the Shop tab's artifact rows and the exchange popup through the built game screen,
// finding buttons and labels by path. SetUp opens the tab and lets 0.7 seconds run before a test
// looks at it. A test then sets a balance, presses a button or calls a popup handler, runs frames,
// and compares what is shown with the balances and the popup's own state. The analytics recorder
// is a member of the fixture reached through a global pointer, so it is registered after the base
// set-up and dropped before the base tear-down.
class ArtifactScreenTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    IAnalyticsSink::SetInstance(&analytics);
    tab->OpenTab(TabState::Shop);
    RunSeconds(0.7);
  }
  void TearDown() override {
    // The recorder dies with the fixture, so a pointer left here would dangle in the next test.
    IAnalyticsSink::SetInstance(nullptr);
    GameScreenTest::TearDown();
  }
  // The balance is zeroed directly and then filled through AddRelics, so the argument is the new
  // total and not an addition: SetRelics(4) followed by SetRelics(5) leaves 5.
  static void SetRelics(double relics) {
    GameController::Instance()->currentRelics = 0;
    GameController::Instance()->AddRelics(relics);
  }
  // A failed ASSERT returns from this helper only; the calling test goes on with the button not
  // clicked.
  static void Press(const std::string& path) {
    Button* button = Get<Button>(path.c_str());
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->IsInteractable()) << path;
    button->Click();
    Frames(15);
  }
  // A missing label gives a text naming its path, so the comparison fails with a readable message
  // instead of dereferencing null.
  static std::string TextOf(const std::string& path) {
    Label* label = Get<Label>(path.c_str());
    return label ? label->Text() : "<no label at " + path + ">";
  }
  // An object that does not exist counts as not shown, so false covers both hidden and absent.
  static bool Shown(const std::string& path) {
    GameObject* object = Find(path.c_str());
    return object && object->ActiveInHierarchy();
  }
  static bool Interactable(const std::string& path) {
    Button* button = Get<Button>(path.c_str());
    return button && button->IsInteractable();
  }
  // Opens the exchange from the relic counter.
  ExchangePopup* OpenExchange() {
    Press("relicsCounter");
    Frames(30);
    GameObject* object = Find("ExchangePopup");
    // Null when the popup did not appear after the 45 frames run since the click (15 in Press, 30
    // here); callers assert on it before use.
    return object ? object->GetComponent<ExchangePopup>() : nullptr;
  }

  RecordingAnalytics analytics;
};

TEST_F(ArtifactScreenTest, UnlockingTurnsTheRowIntoAnUpgradeRowWithItsLevelAndDescription) {
  SetRelics(10);
  EXPECT_EQ(TextOf("ArtifactRow0/upgradeButton/upgradeTittleText"), "Unlock");
  EXPECT_EQ(TextOf("ArtifactRow0/upgradeButton/costText"), "<sprite=1>2");
  EXPECT_FALSE(Shown("ArtifactRow0/levelText"));
  EXPECT_FALSE(Shown("ArtifactRow0/descriptionText"));
  Press("ArtifactRow0/upgradeButton");
  EXPECT_EQ(TextOf("ArtifactRow0/upgradeButton/upgradeTittleText"), "Upgrade");
  EXPECT_EQ(TextOf("ArtifactRow0/levelText"), "Lv.<color=#31BE63>1</color>");
  EXPECT_EQ(TextOf("ArtifactRow0/descriptionText"), "Product earnings increase <color=#31BE63>5% </color>");
  EXPECT_TRUE(Shown("ArtifactRow0/descriptionText"));
  EXPECT_EQ(TextOf("ArtifactRow0/upgradeButton/costText"), "<sprite=1>6");
  EXPECT_DOUBLE_EQ(GameController::Instance()->GetRelics(), 8);
  // One unlock records two events, in this order: the plain name, then the same name ending in 1.
  EXPECT_EQ(analytics.events,
            (std::vector<std::string>{"UPDATE_ARTIFACT_ALL_GOLD_BONUS", "UPDATE_ARTIFACT_ALL_GOLD_BONUS_1"}));
}

TEST_F(ArtifactScreenTest, RowsFollowTheRelicsAndTheMaximumHidesThePriceBehindItsMarker) {
  // Four relics lie between the prices of rows 1 and 2, so one button is on and the other off.
  // Exactly five then turn row 2 on, which shows that a balance equal to the price is enough.
  SetRelics(4);
  EXPECT_TRUE(Interactable("ArtifactRow1/upgradeButton"));   // 3 relics
  EXPECT_FALSE(Interactable("ArtifactRow2/upgradeButton"));  // 5 relics
  EXPECT_TRUE(Shown("ArtifactRow2/upgradeButton/costText"));
  EXPECT_FALSE(Shown("ArtifactRow2/upgradeButton/maxUpgradeObj"));
  SetRelics(5);
  EXPECT_TRUE(Interactable("ArtifactRow2/upgradeButton"));
  AbstractArtifact& seed = *ArtifactManager::Instance()->Artifacts()[3];
  // The level is set on the model without a purchase. The huge balance given next rules out the
  // price as the reason the button is off.
  seed.upgrader.CurrentLevel(seed.upgrader.maxLevel);
  SetRelics(1e9);
  EXPECT_FALSE(Interactable("ArtifactRow3/upgradeButton"));
  EXPECT_TRUE(Shown("ArtifactRow3/upgradeButton/maxUpgradeObj"));
  EXPECT_FALSE(Shown("ArtifactRow3/upgradeButton/costText"));
  EXPECT_FALSE(Shown("ArtifactRow3/upgradeButton/upgradeTittleText"));
}

TEST_F(ArtifactScreenTest, TheMaximumButtonPicksWhatTheCoinsPay) {
  // At 10000 coins a relic, 25000 pays for two at 20000 and leaves 5000 unused, while 9999 pays
  // for none. The minimum is one relic when at least one can be paid for, otherwise zero.
  struct Case {
    double coins;
    int64_t max, min;
    std::string cost;
  } cases[] = {{25000, 2, 1, "<sprite=0> " + StringExtension::ToCurrency(20000)}, {9999, 0, 0, "<sprite=0> 0"}};
  for (const Case& c : cases) {
    SetCoins(c.coins);
    ExchangePopup* popup = OpenExchange();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf("coinTittleText"), "<sprite=0> " + StringExtension::ToCurrency(10000));
    popup->OnMaxButtonClick();
    EXPECT_EQ(popup->relicsValue, c.max);
    EXPECT_EQ(TextOf("totalCoinText"), c.cost);
    EXPECT_EQ(popup->relicsInputField->Text(), std::to_string(c.max));
    // The slider holds a position from 0 to 1, not a count of relics: it stands at 1 even when the
    // maximum is 0, and at 0 after the minimum button even when one relic is chosen.
    EXPECT_FLOAT_EQ(popup->relicsSlider->Value(), 1);
    EXPECT_EQ(Interactable("ExchangePopup/exchangeButton"), c.max > 0);
    EXPECT_EQ(Interactable("ExchangePopup/x3Button"), c.max > 0);
    popup->OnMinButtonClick();
    EXPECT_EQ(popup->relicsValue, c.min);
    EXPECT_FLOAT_EQ(popup->relicsSlider->Value(), 0);
    popup->OnCloseButtonClick();
    // The close needs frames to finish before the next case opens the popup again.
    Frames(30);
  }
}

TEST_F(ArtifactScreenTest, TheSliderAndTheFieldChooseWithinTheMaximum) {
  // 55000 coins pay for five relics, the maximum that the slider and the field below work against.
  SetCoins(55000);
  ExchangePopup* popup = OpenExchange();
  ASSERT_NE(popup, nullptr);
  popup->relicsSlider->SetValue(0.5f);  // half of 5, truncated
  EXPECT_EQ(popup->relicsValue, 2);
  EXPECT_EQ(popup->relicsInputField->Text(), "2");
  // The choice and the field's text may differ: 70 is held to the maximum of 5 while the field
  // keeps showing 70. An empty field chooses 0 and shows it, and twenty nines are cut to fifteen
  // in the field and still choose 5.
  struct Case {
    std::string typed;
    int64_t chosen;
    std::string shown;
  } cases[] = {{"3", 3, "3"}, {"70", 5, "70"}, {"", 0, "0"}, {"99999999999999999999", 5, "999999999999999"}};
  for (const Case& c : cases) {
    popup->relicsInputField->SetText(c.typed);
    popup->OnInputFieldEndEdit();
    EXPECT_EQ(popup->relicsValue, c.chosen) << c.typed;
    EXPECT_EQ(popup->relicsInputField->Text(), c.shown) << c.typed;
  }
}

TEST_F(ArtifactScreenTest, AnExchangePaysCoinsAndRelicsInOneCommitThenResetsThePopup) {
  // The maximum is three relics for 30000 coins, which leaves the 5000 checked below.
  SetCoins(35000);
  ExchangePopup* popup = OpenExchange();
  ASSERT_NE(popup, nullptr);
  popup->OnMaxButtonClick();
  Press("ExchangePopup/exchangeButton");
  // Both balances are in the store the moment the exchange is made.
  EXPECT_DOUBLE_EQ(SectionSettings::GetCoin(), 5000);
  EXPECT_DOUBLE_EQ(SectionSettings::GetRelics(), 3);
  EXPECT_TRUE(popup->exchanging);
  popup->OnCloseButtonClick();  // ignored while the relics fly
  // Two seconds outlast the flight, after which the popup is expected to take input again with
  // nothing chosen.
  RunSeconds(2);
  EXPECT_FALSE(popup->exchanging);
  EXPECT_EQ(popup->relicsValue, 0);
  EXPECT_EQ(TextOf("totalCoinText"), "<sprite=0> 0");
  EXPECT_EQ(popup->relicsInputField->Text(), "0");
  EXPECT_FALSE(Interactable("ExchangePopup/exchangeButton"));
  // Still three: the relics were credited at the commit, and the end of the flight must not add
  // them again.
  EXPECT_DOUBLE_EQ(GameController::Instance()->GetRelics(), 3);
}

TEST_F(ArtifactScreenTest, TheOfflineOfferWaitsForTheOpenPopupToClose) {
  ExchangePopup* popup = OpenExchange();
  ASSERT_NE(popup, nullptr);
  // An amount owed from an earlier run is offered at once, but not over another popup.
  Preferences::Instance().SetString(OfflineEarning::KeyOfflineEarningOwed, "500");
  // The session is dropped and the scene and screen are built again, so the owed amount written
  // above is met as it would be at a start. The popup of the new screen is then looked up by name,
  // not through the earlier pointer.
  session.reset();
  Reset();
  GameScene::Build();
  GameScreen::Build();
  Frames(2);
  Menu::Instance()->OpenPopup<ExchangePopup>(ExchangePopup::Path, [](ExchangePopup* p) { p->OnOpen(); });
  RunSeconds(1);
  // After a whole second the exchange is still the single open popup, so the offer has neither
  // covered nor replaced it.
  EXPECT_EQ(BaseScene::Instance()->OpenPopupPaths(), std::vector<std::string>{ExchangePopup::Path});
  Find("ExchangePopup")->GetComponent<ExchangePopup>()->OnCloseButtonClick();
  RunSeconds(1);
  EXPECT_EQ(BaseScene::Instance()->OpenPopupPaths(), std::vector<std::string>{"Popups/OfflineGoldPopup"});
  EXPECT_EQ(TextOf("OfflineGoldPopup/coinText"), "<sprite=0> 500");
}

}  // namespace
