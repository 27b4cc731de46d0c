// The tree shop on the real game screen: what each row shows in each state, x1 and x10, charging
// a planting, the watch-video row, the visible band and the tree badge.
#include <gtest/gtest.h>

#include "GameScreenTestSupport.h"
#include "core/EventName.h"
#include "core/StringExtension.h"
#include "economy/Tree.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "session/GameEvents.h"
#include "ui/NotificationCenter.h"
#include "ui/Palette.h"
#include "ui/TabButtonClick.h"
#include "ui/TreeUnlockButton.h"
#include "ui/TreeUpgradeTypeButton.h"
#include "ui/TreeViewItem.h"
#include "ui/TreeViewManager.h"

namespace {
// Puts trees, coins and the upgrade mode into a known state, has the rows refresh, and compares
// what they show with prices taken from the trees themselves. A refresh comes from a direct
// UpdateUI call, a planting event, the mode toggle or, while the tree panel is open, a change of
// coins. Level, mode and coins must therefore be set before UpdateUI, since the row works out its
// offer at that moment. Tests of the visible band and the badge open the panel through its tab
// button and wait for the slide.
class TreeShopTest : public GameScreenTest {
 protected:
  // at() throws when the catalogue has fewer rows, so a wrong index fails the test instead of
  // reading past the end.
  TreeViewItem* Row(size_t index) { return TreeViewManager::Instance()->listTreeViews.at(index).Get(); }
  // Gives the tree a seed and a level directly, without spending coins, so the row offers upgrades
  // instead of an unlock.
  static void Own(Tree& tree, int level) {
    tree.upgrader.seed = 1;
    tree.upgrader.CurrentLevel(level);
  }
  // Sets the field without going through the toggle's click, so the rows keep their old labels
  // until UpdateUI runs.
  static void SetMode(TreeUpgradeType mode) { TreeUpgradeTypeButton::Instance()->currentUpgradeType = mode; }
  // A missing button counts as not shown, just like one that is switched off.
  static bool Shown(const Handle<Button>& button) { return button && button->Owner().ActiveSelf(); }
  // A missing label reads as "?", which fails a comparison with a readable value instead of
  // dereferencing an empty handle.
  static std::string Text(const Handle<Label>& label) { return label ? label->Text() : "?"; }
};

TEST_F(TreeShopTest, TheUpgradeButtonBuysOneOrAsManyAsAffordableUpToTen) {
  TreeViewItem* row = Row(0);
  Tree& oak = *row->tree;
  Own(oak, 5);
  // Refers to the live upgrader. No case buys anything, so the tree stays at level 5 and each
  // GetTotalCost(n) is the price of the same next n levels.
  const TreeUpgrader& u = oak.upgrader;
  struct Case {
    const char* name;
    TreeUpgradeType mode;
    double coins;
    int levels;
    bool interactable;
  };
  // The offer is never below one level: with no coins the row still shows X1 and its price, but
  // cannot be pressed. With coins for fifty levels, X10 stops at ten and X1 at one. The extra 0.5
  // in the first case does not reach a fourth level.
  const Case cases[] = {
      {"x10 with coins for three levels", TreeUpgradeType::X10, u.GetTotalCost(3) + 0.5, 3, true},
      {"x10 with coins for none", TreeUpgradeType::X10, 0, 1, false},
      {"x10 with coins for fifty", TreeUpgradeType::X10, u.GetTotalCost(50), 10, true},
      {"x1 with coins for fifty", TreeUpgradeType::X1, u.GetTotalCost(50), 1, true},
      {"x1 with coins for none", TreeUpgradeType::X1, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMode(c.mode);
    SetCoins(c.coins);
    row->UpdateUI();
    EXPECT_TRUE(Shown(row->upgradeButton));
    EXPECT_FALSE(Shown(row->plantButton));
    EXPECT_FALSE(Shown(row->watchVideoButton));
    EXPECT_FALSE(row->unlockButton->Owner().ActiveSelf());
    EXPECT_EQ(row->maxLevelcanUpgrade, c.levels);
    EXPECT_EQ(Text(row->upgradeDescriptionText), "X" + std::to_string(c.levels));
    EXPECT_EQ(Text(row->upgradeCostText), "<sprite=0> " + StringExtension::ToCurrency(u.GetTotalCost(c.levels)));
    EXPECT_EQ(row->upgradeButton->Interactable(), c.interactable);
  }
  EXPECT_EQ(Text(row->levelText), "Lv.<color=" + Palette::TreeLevelNumber.ToHex() + ">5</color>");
  EXPECT_EQ(Text(row->seedText), "Seed 1");
}

TEST_F(TreeShopTest, UpgradingSpendsTheShownCostAndAPressThatCannotBePaidDoesNothing) {
  TreeViewItem* row = Row(0);
  Tree& oak = *row->tree;
  Own(oak, 5);
  SetMode(TreeUpgradeType::X10);
  const double cost = oak.upgrader.GetTotalCost(3);
  // The quarter coin is what must remain. It shows that exactly the price of three levels was
  // taken, moving the tree from 5 to 8.
  SetCoins(cost + 0.25);
  row->UpdateUI();
  row->OnUpgrade();
  EXPECT_EQ(oak.CurrentLevel(), 8);
  EXPECT_DOUBLE_EQ(GameController::Instance()->GetCoin(), 0.25);
  // Forces an offer of two levels that the remaining 0.25 cannot pay. OnUpgrade is called
  // directly, past the button's disabled state, so it has to check the balance itself.
  row->maxLevelcanUpgrade = 2;
  row->OnUpgrade();
  EXPECT_EQ(oak.CurrentLevel(), 8);
}

TEST_F(TreeShopTest, LockedRowsShowTheirUnlockState) {
  TreeViewItem* oakRow = Row(0);
  TreeViewItem* birchRow = Row(1);
  Tree& birch = *birchRow->tree;
  // The steps below rest on these catalogue values: the oak costs nothing, the birch has a price,
  // and its level requirement is already met.
  ASSERT_EQ(oakRow->tree->UnlockedCost(), 0);
  ASSERT_GT(birch.UnlockedCost(), 0);
  ASSERT_LE(birch.levelUnlocked, 1);
  SetCoins(0);

  // The free oak: free container, pressable without coins.
  oakRow->UpdateUI();
  TreeUnlockButton* free = oakRow->unlockButton.Get();
  EXPECT_TRUE(free->Owner().ActiveSelf());
  EXPECT_TRUE(free->freeUnlockContainer->ActiveSelf());
  EXPECT_FALSE(free->notFreeUnlockContainer->ActiveSelf());
  EXPECT_TRUE(free->thisButton->Interactable());

  // Birch: level reached, coins short, then enough.
  birchRow->UpdateUI();
  TreeUnlockButton* priced = birchRow->unlockButton.Get();
  EXPECT_TRUE(priced->notFreeUnlockContainer->ActiveSelf());
  EXPECT_FALSE(priced->freeUnlockContainer->ActiveSelf());
  EXPECT_FALSE(priced->thisButton->Interactable());
  EXPECT_EQ(priced->unlockCostText->Text(), "<sprite=0> " + StringExtension::ToCurrency(birch.UnlockedCost()));
  // Exactly the price, so the check also covers the boundary: an equal balance is enough.
  SetCoins(birch.UnlockedCost());
  birchRow->UpdateUI();
  EXPECT_TRUE(priced->thisButton->Interactable());
  EXPECT_EQ(priced->thisImage->Sprite(), priced->canUnlockSprite);

  // Player level too low.
  birch.levelUnlocked = 7;
  birchRow->UpdateUI();
  // The container used for a free unlock also carries the level message. The balance still equals
  // the price here, so the level alone is what blocks the button.
  EXPECT_TRUE(priced->freeUnlockContainer->ActiveSelf());
  EXPECT_FALSE(priced->thisButton->Interactable());
  EXPECT_EQ(priced->unlockFreeDescriptionText->Text(), "Unlock at \nLv.7");
  EXPECT_EQ(priced->thisImage->Sprite(), priced->canNotUnlockSprite);
}

TEST_F(TreeShopTest, APlantingIsChargedWhenItStartsAndTheRowOffersAVideoWhileItGrows) {
  TreeViewItem* row = Row(1);
  Tree& birch = *row->tree;
  const double cost = birch.PlantCost();
  ASSERT_GT(cost, 0);
  SetCoins(cost + 10);
  // Every row can hear this event, so a row must compare the id it carries with its own tree. A
  // foreign id must not cost anything.
  GameEvents::Dispatch(EventName::On_Start_Plant_Waitting, "another type");
  EXPECT_DOUBLE_EQ(GameController::Instance()->GetCoin(), cost + 10);
  // The charge, the growing state and the change of buttons all happen inside the dispatch, so no
  // UpdateUI call is needed before the checks.
  GameEvents::Dispatch(EventName::On_Start_Plant_Waitting, birch.idString);
  EXPECT_DOUBLE_EQ(GameController::Instance()->GetCoin(), 10);
  EXPECT_TRUE(birch.Plantting());
  EXPECT_TRUE(Shown(row->watchVideoButton));
  EXPECT_FALSE(row->unlockButton->Owner().ActiveSelf());
  // Stopping ends the growing state and takes the video button away, again within the dispatch.
  GameEvents::Dispatch(EventName::On_Stop_Plant_Waitting, birch.idString);
  EXPECT_FALSE(birch.Plantting());
  EXPECT_FALSE(Shown(row->watchVideoButton));
}

TEST_F(TreeShopTest, AWatchedVideoIsAnnouncedInTheNextFrameExactlyOnce) {
  std::vector<std::string> announced;
  GameEvents::AddListener(EventName::On_Watch_Video_Completed_From_TreeView,
                          Callback<std::string>(&announced,
                                                [&announced](std::string key) { announced.push_back(key); }));
  Get<TabButtonClick>("treeTabButton")->OnClick();
  RunSeconds(0.6);
  TreeViewItem* row = Row(0);
  row->isVideoCompleted = true;
  // Setting the flag announces nothing by itself; it is picked up when a frame runs.
  EXPECT_TRUE(announced.empty());
  Frames(1);
  // If the flag were not cleared after the first announcement, these extra frames would add the
  // same id again and the list would hold more than one entry.
  Frames(3);
  EXPECT_EQ(announced, std::vector<std::string>{row->tree->idString});
}

TEST_F(TreeShopTest, OnlyRowsInTheVisibleBandAreOnAndTheyWakeWhenScrolledTo) {
  auto& rows = TreeViewManager::Instance()->listTreeViews;
  // The list must be longer than the visible band, or the last row would already be on before any
  // scrolling.
  ASSERT_GT(rows.size(), 10u);
  Get<TabButtonClick>("treeTabButton")->OnClick();
  RunSeconds(0.6);
  EXPECT_TRUE(Row(0)->showInUI);
  TreeViewItem* last = rows.back().Get();
  EXPECT_FALSE(last->showInUI);
  EXPECT_FALSE(last->Owner().ActiveSelf());
  // Zero is the bottom end of the scroll range. The frames that follow give the manager time to
  // work out the band again.
  TreeViewManager::Instance()->GetScrollRect()->SetVerticalNormalizedPosition(0);
  Frames(2);
  EXPECT_TRUE(last->showInUI);
  EXPECT_TRUE(last->Owner().ActiveSelf());
  // Rows that leave the band go off again, so the band moves and does not just grow.
  EXPECT_FALSE(Row(0)->showInUI);
}

TEST_F(TreeShopTest, CoinsSwitchTheTreeBadgeOnOnlyWhileTheTreePanelIsClosed) {
  auto* badges = NotificationCenter::Instance();
  // Starts with the badge off, so a badge seen later can only come from the coin changes below.
  badges->UpdateNotification(false, NotificationCenter::NotificationType::TreeNotification);
  TreeViewManager::Instance()->ResetNotificationWhenDoneTutorial();
  Tree& birch = *Row(1)->tree;

  // Tree panel open: rows refresh, the badge stays off.
  Get<TabButtonClick>("treeTabButton")->OnClick();
  RunSeconds(0.6);
  // Twice the price makes the birch affordable, which would call for the badge if the panel were
  // closed.
  SetCoins(birch.UnlockedCost() * 2);
  EXPECT_FALSE(badges->isShowTreeNotification);
  EXPECT_TRUE(Row(1)->unlockButton->thisButton->Interactable());

  // Booster panel open: no row refresh, but the badge comes on.
  Get<TabButtonClick>("powerUpTabButton")->OnClick();
  SetCoins(0);
  // Read before the coins rise and compared afterwards, so the test does not depend on which state
  // the last refresh left behind.
  const bool pressableBefore = Row(1)->unlockButton->thisButton->Interactable();
  SetCoins(birch.UnlockedCost() * 2);
  EXPECT_TRUE(badges->isShowTreeNotification);
  EXPECT_EQ(Row(1)->unlockButton->thisButton->Interactable(), pressableBefore);

  // Once shown and switched off, the same trees do not call for it again.
  Get<TabButtonClick>("treeTabButton")->OnClick();
  // Opening the tree panel is what switches the badge off, as for any tab with its own badge.
  EXPECT_FALSE(badges->isShowTreeNotification);
  Get<TabButtonClick>("powerUpTabButton")->OnClick();
  // A third amount, so the balance really changes and the badge gets another chance to come on.
  SetCoins(birch.UnlockedCost() * 3);
  EXPECT_FALSE(badges->isShowTreeNotification);
}

TEST_F(TreeShopTest, TheUpgradeModeToggleIsStoredAndRelabelsTheRows) {
  Own(*Row(0)->tree, 5);
  Get<TabButtonClick>("treeTabButton")->OnClick();
  RunSeconds(0.6);
  // Coins for exactly fifteen levels tell the modes apart: X1 offers 1, X10 stops at 10 and Max
  // reaches 15.
  SetCoins(Row(0)->tree->upgrader.GetTotalCost(15));
  auto* toggle = TreeUpgradeTypeButton::Instance();
  ASSERT_EQ(toggle->currentUpgradeType, TreeUpgradeType::X1);
  // Each press moves one step through X1, X10 and Max, stores the new mode as 0, 1 or 2, and
  // relabels the rows before it returns.
  toggle->OnUpgradeTypeButtonClick();
  EXPECT_EQ(SectionSettings::TreeUpgradeType(), 1);
  EXPECT_EQ(toggle->currentUpgradeTypeText->Text(), "X10");
  EXPECT_EQ(Text(Row(0)->upgradeDescriptionText), "X10");
  // Max: every level the balance affords, with their price.
  toggle->OnUpgradeTypeButtonClick();
  EXPECT_EQ(SectionSettings::TreeUpgradeType(), 2);
  EXPECT_EQ(toggle->currentUpgradeTypeText->Text(), "MAX");
  EXPECT_EQ(Text(Row(0)->upgradeDescriptionText), "X15");
  // The third press wraps around to X1.
  toggle->OnUpgradeTypeButtonClick();
  EXPECT_EQ(SectionSettings::TreeUpgradeType(), 0);
  EXPECT_EQ(Text(Row(0)->upgradeDescriptionText), "X1");
}
}  // namespace

namespace {
TEST_F(TreeShopTest, TheCataloguesHighlightOpensTheTreePanelAndCentresTheRow) {
  // A row far enough down that centring it pushes the first row out of the visible band, which the
  // last checks rely on.
  Tree& tree = *Row(12)->tree;
  TreeManager::Instance()->HighLight(tree.idString);
  EXPECT_EQ(tab->tabState, TabState::Tree);
  // The row flashes at once and fades back after 0.5 s + 1 s.
  EXPECT_EQ(Row(12)->thisImage->GetColor(), Row(12)->hightLightColor);
  // A little more than the 1.5 s of hold and fade, and long enough for the panel's slide as well.
  RunSeconds(1.7);
  EXPECT_EQ(Row(12)->thisImage->GetColor(), Color::White());
  EXPECT_TRUE(Row(12)->showInUI);
  EXPECT_FALSE(Row(0)->showInUI);
  // Asking again while the panel is open keeps it open.
  TreeManager::Instance()->HighLight(tree.idString);
  // Pressing the open tab's button would close the bar, and 0.6 s is enough for that slide to
  // finish, so a highlight that worked like a press would leave Hide here.
  RunSeconds(0.6);
  EXPECT_EQ(tab->tabState, TabState::Tree);
}
}  // namespace
