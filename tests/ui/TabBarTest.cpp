// The tab bar on the real game screen: slides, switches, the highlight, badges and move mode.
#include <gtest/gtest.h>

#include "GameScreenTestSupport.h"
#include "core/EventName.h"
#include "platform/ui/Image.h"
#include "session/GameEvents.h"
#include "ui/NotificationCenter.h"
#include "ui/TabButtonClick.h"

namespace {
// Drives the bar through its real buttons, lets game time pass with RunSeconds, then reads the
// resulting state from the tab, the Menu and the NotificationCenter. Opening and closing slide the
// container between originPos and shownPos, while a switch between open panels has no slide.
// Presses during a slide are dropped, so a test waits 0.6 s after opening or closing before it
// presses again. Move mode needs the bar closed, so CanClose decides whether an open panel can
// give way to it.
class TabBarTest : public GameScreenTest {
 protected:
  TabButtonClick* Button(const char* name) { return Get<TabButtonClick>(name); }
  Vec2 ContainerAt() { return tab->containerRect->Transform().AnchoredPosition(); }
};

TEST_F(TabBarTest, ATabOpensWithAHalfSecondSlideDuringWhichTabPressesAreIgnored) {
  EXPECT_EQ(tab->tabState, TabState::Hide);
  EXPECT_FALSE(tab->treeTabObj->ActiveSelf());
  // The state, the slide and the first-opening mark are all set inside the click, so the checks
  // below need no frame to pass.
  Button("treeTabButton")->OnClick();
  EXPECT_EQ(tab->tabState, TabState::Tree);
  EXPECT_TRUE(tab->IsAnimated());
  EXPECT_TRUE(tab->OpenTabTreeFirstTime());
  // Halfway through the slide. An accepted booster press would switch panels, and an accepted tree
  // press would close the bar, so both kinds are tried. The later 0.3 s brings the total to 0.55
  // s, just past the end.
  RunSeconds(0.25);
  Button("powerUpTabButton")->OnClick();
  Button("treeTabButton")->OnClick();
  EXPECT_EQ(tab->tabState, TabState::Tree);
  RunSeconds(0.3);
  EXPECT_FALSE(tab->IsAnimated());
  EXPECT_EQ(ContainerAt(), tab->shownPos);
  EXPECT_TRUE(tab->CanClose());
  EXPECT_TRUE(tab->closeButton->ActiveSelf());
  EXPECT_TRUE(tab->treeTabObj->ActiveSelf());
}

TEST_F(TabBarTest, AnotherTabSwitchesPanelsWithoutASlideAndTheHighlightFollowsIn0_3Seconds) {
  Button("treeTabButton")->OnClick();
  RunSeconds(0.6);
  GameObject* boosters = Find("powerUpTabButton");
  Button("powerUpTabButton")->OnClick();
  // The bar is already out, so the panels swap within the click and the container stays at
  // shownPos.
  EXPECT_FALSE(tab->IsAnimated());
  EXPECT_EQ(tab->tabState, TabState::PowerUp);
  EXPECT_TRUE(tab->powerUpTabObj->ActiveSelf());
  EXPECT_FALSE(tab->treeTabObj->ActiveSelf());
  EXPECT_EQ(ContainerAt(), tab->shownPos);
  const float target = boosters->Transform().Position().x;
  // Right after the click the highlight must still be more than one unit away, which proves that
  // it travels instead of jumping. After 0.35 s its 0.3 s trip is over.
  EXPECT_GT(std::abs(tab->pressButtonImageObj->Transform().Position().x - target), 1.0f);
  RunSeconds(0.35);
  EXPECT_NEAR(tab->pressButtonImageObj->Transform().Position().x, target, 0.5f);
}

TEST_F(TabBarTest, OnlyTheTreePanelOpenedFromTheClosedBarMarksItsFirstOpening) {
  // The mark is set by hand first, so the false below must have been written by opening the
  // booster panel and is not just a starting value.
  tab->OpenTabTreeFirstTime(true);
  Button("powerUpTabButton")->OnClick();
  EXPECT_FALSE(tab->OpenTabTreeFirstTime());
  RunSeconds(0.6);
  // The second press on the same tab closes the bar, so the tree panel that follows opens from the
  // closed state.
  Button("powerUpTabButton")->OnClick();
  RunSeconds(0.6);
  Button("treeTabButton")->OnClick();
  EXPECT_TRUE(tab->OpenTabTreeFirstTime());
  RunSeconds(0.6);
  // An empty callback is accepted, and the mark is cleared as the close begins, before any time
  // passes.
  tab->Close(nullptr);
  EXPECT_FALSE(tab->OpenTabTreeFirstTime());
}

TEST_F(TabBarTest, TheOpenTabsButtonClosesTheBar) {
  Button("shopTabButton")->OnClick();
  RunSeconds(0.6);
  // The wait before this press matters: during the opening slide it would be ignored and the bar
  // would stay open.
  Button("shopTabButton")->OnClick();
  EXPECT_TRUE(tab->IsAnimated());
  RunSeconds(0.6);
  EXPECT_EQ(tab->tabState, TabState::Hide);
  EXPECT_EQ(ContainerAt(), tab->originPos);
  EXPECT_FALSE(tab->shopTabObj->ActiveSelf());
  EXPECT_FALSE(tab->closeButton->ActiveSelf());
  EXPECT_FALSE(tab->pressButtonImageObj->ActiveSelf());
}

TEST_F(TabBarTest, ACloseThatIsRefusedDoesNotRunItsCallback) {
  // One counter serves all three Close calls, so the final count of 1 also shows that refused
  // callbacks are dropped and not kept for a later close.
  int closed = 0;
  // Nothing has opened yet, so the bar cannot close.
  tab->Close([&closed] { ++closed; });
  Button("treeTabButton")->OnClick();
  // During the slide.
  tab->Close([&closed] { ++closed; });
  RunSeconds(0.6);
  EXPECT_EQ(closed, 0);
  // While the wheel spins.
  tab->CanClose(false);
  // This path takes no callback, so the refusal shows only in the state, which must still be Tree
  // after a full slide's time.
  tab->OnCloseButtonClick();
  RunSeconds(0.6);
  EXPECT_EQ(tab->tabState, TabState::Tree);
  tab->CanClose(true);
  tab->Close([&closed] { ++closed; });
  RunSeconds(0.6);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(tab->tabState, TabState::Hide);
}

TEST_F(TabBarTest, OpeningATabSwitchesOnlyItsOwnBadgeOff) {
  auto* badges = NotificationCenter::Instance();
  badges->UpdateNotification(true, NotificationCenter::NotificationType::TreeNotification);
  badges->UpdateNotification(true, NotificationCenter::NotificationType::PowerupNotification);
  // Both badges are on while the shop opens, and neither belongs to it, so both must survive.
  Button("shopTabButton")->OnClick();
  RunSeconds(0.6);
  EXPECT_TRUE(badges->isShowTreeNotification);
  EXPECT_TRUE(badges->isShowBoosterNotification);
  // Switching between open panels has no slide, so the badge goes off within the click and the
  // next tab can be pressed without a wait.
  Button("powerUpTabButton")->OnClick();
  EXPECT_TRUE(badges->isShowTreeNotification);
  EXPECT_FALSE(badges->isShowBoosterNotification);
  EXPECT_FALSE(badges->powerupNotificationObject->ActiveSelf());
  Button("treeTabButton")->OnClick();
  EXPECT_FALSE(badges->isShowTreeNotification);
  EXPECT_FALSE(badges->treeNotificationObject->ActiveSelf());
}

TEST_F(TabBarTest, MoveModeSlidesTheBarOutAndTheDoneButtonInAndBack) {
  Menu* menu = Menu::Instance();
  // Move mode shifts the object that owns the tab, not the container that slides when a panel
  // opens. Rest positions are taken first because the checks below are offsets from them.
  GameObject* bar = &tab->Owner();
  GameObject* done = menu->doneButton.Get();
  const Vec2 barRest = bar->Transform().LocalPosition();
  const Vec2 doneRest = done->Transform().LocalPosition();

  // Done does nothing outside move mode.
  menu->OnDoneButtonClick();
  RunSeconds(0.6);
  EXPECT_EQ(bar->Transform().LocalPosition(), barRest);

  // With the bar closed there is nothing to wait for, so move mode is on as soon as the click
  // returns.
  Button("moveTabButton")->OnClick();
  EXPECT_TRUE(BoardControls::IsMover());
  EXPECT_TRUE(menu->IsMovingTreeAnimated());
  RunSeconds(0.8);
  EXPECT_FALSE(menu->IsMovingTreeAnimated());
  // The two travel in opposite directions by different amounts: the bar's y drops by 300 while the
  // button's rises by 146.
  EXPECT_NEAR(bar->Transform().LocalPosition().y, barRest.y - 300, 0.01f);
  EXPECT_NEAR(done->Transform().LocalPosition().y, doneRest.y + 146, 0.01f);

  int stopped = 0;
  GameEvents::AddListener(EventName::On_Stop_Move_Tree, Callback<>(&stopped, [&stopped] { ++stopped; }));
  menu->OnDoneButtonClick();
  menu->OnDoneButtonClick();  // during its slide: ignored
  RunSeconds(0.6);
  EXPECT_FALSE(BoardControls::IsMover());
  // A second accepted press would raise the event again and make this 2.
  EXPECT_EQ(stopped, 1);
  EXPECT_NEAR(bar->Transform().LocalPosition().y, barRest.y, 0.01f);
  EXPECT_NEAR(done->Transform().LocalPosition().y, doneRest.y, 0.01f);
}

TEST_F(TabBarTest, MoveIsIgnoredWhileTheOpenBarCannotClose) {
  Button("shopTabButton")->OnClick();
  RunSeconds(0.6);
  tab->CanClose(false);  // the wheel spins
  Button("moveTabButton")->OnClick();
  // Longer than a closing slide, so a move press that was merely postponed would have taken effect
  // by now.
  RunSeconds(1.0);
  EXPECT_FALSE(BoardControls::IsMover());
  EXPECT_FALSE(Menu::Instance()->IsMovingTreeAnimated());
  EXPECT_EQ(tab->tabState, TabState::Shop);
  tab->CanClose(true);
  // The refused move must leave nothing half done: the bar still answers tab presses and switches
  // at once.
  Button("powerUpTabButton")->OnClick();
  EXPECT_EQ(tab->tabState, TabState::PowerUp);
}

TEST_F(TabBarTest, MoveFromAnOpenPanelClosesItFirst) {
  Button("treeTabButton")->OnClick();
  RunSeconds(0.6);
  Button("moveTabButton")->OnClick();
  // Still inside the closing slide. The bar has to finish it before move mode's own slide can
  // start, and the further 1.0 s leaves time for both.
  RunSeconds(0.3);
  EXPECT_TRUE(tab->IsAnimated());
  RunSeconds(1.0);
  EXPECT_EQ(tab->tabState, TabState::Hide);
  EXPECT_TRUE(BoardControls::IsMover());
  EXPECT_FALSE(Menu::Instance()->IsMovingTreeAnimated());
}
}  // namespace

namespace {
TEST_F(TabBarTest, DuringTheTutorialOpeningPanelsStartTheirStepsAndClosingHidesTheCurrentOne) {
  std::vector<std::string> steps;
  int hidden = 0;
  // These answers play an unfinished tutorial that allows every step, and they record what the tab
  // bar asks for.
  TutorialGate::Answers answers;
  answers.tutorialDone = [] { return false; };
  answers.canActivate = [](const std::string&, bool, bool) { return true; };
  answers.activate = [&steps](const std::string& step, float delay) {
    // The delay is kept in whole tenths of a second, so a step and its delay compare as one
    // string: 0.1 s becomes "@1".
    steps.push_back(step + "@" + std::to_string(static_cast<int>(delay * 10)));
  };
  answers.hideCurrent = [&hidden] { ++hidden; };
  TutorialGate::Connect(answers);

  Button("treeTabButton")->OnClick();
  EXPECT_TRUE(steps.empty());  // only once the panel is up
  RunSeconds(0.6);
  Button("powerUpTabButton")->OnClick();
  // The tree step came after the slide, but the booster step is already there without a wait,
  // because a switch has no slide.
  EXPECT_EQ(steps, (std::vector<std::string>{"TapHereToPlant@0", "TapToActiveBooster@1"}));
  tab->OnCloseButtonClick();
  // The current step is hidden as the close begins, not when the slide ends.
  EXPECT_EQ(hidden, 1);
}
}  // namespace
