/*
 * Checks the board's view against its model: where floors stand, which of them have views, what
 * their plates and slots show, and how the board scrolls to a floor. A test changes the model or
 * the scroll position, lets time pass with Frames or Seconds, and then reads the widgets, because
 * views and animations catch up in later frames. Floors far outside the visible area have no view,
 * so a view may be gone or show another floor after a scroll and must be looked up again.
 * BoardFocusTest adds hooks that place the tab bar and say whether it is hidden. The last tests
 * cover centring in a plain list and the command for instant growth.
 */
#include <gtest/gtest.h>

#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "board/view/BoardViewWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldCamera.h"
#include "ui/ScrollRectExtension.h"

namespace {

class BoardViewTest : public BoardViewWorld {
 protected:
  // The measures behind the expected positions. Floor i stands at 360 + 420 * i, so floor 2 at
  // 1200, and five floors with both fillers make the content 360 + 420 + 2100 = 2880 high.
  static constexpr float B = 360, H = 420, T = 420;
  float Y(GameObject* object) { return object->Transform().AnchoredPosition().y; }
  float ContentHeight() { return board->content->Transform().Size().y; }
  std::string PlateText(int floor) { return Floor(floor).requireLevelText->Text(); }
  bool ButtonShown(int floor) { return Floor(floor).unlockedButton->Owner().ActiveSelf(); }
};

TEST_F(BoardViewTest, FloorsStackAboveTheBottomFillerUnderTheRoof) {
  ASSERT_EQ(board->FloorCount(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(Y(&Floor(i).Owner()), B + H * i) << i;
    EXPECT_EQ(Floor(i).Owner().Name(), std::to_string(i));
  }
  // The roof stands on the highest floor: 360 + 5 * 420 = 2460.
  EXPECT_FLOAT_EQ(Y(board->fakeItemTop), B + 5 * H);
  EXPECT_FLOAT_EQ(ContentHeight(), B + T + 5 * H);
  EXPECT_FLOAT_EQ(board->itemSize, H);
  // The bottom filler is drawn over floor 0 and under every later floor.
  EXPECT_EQ(board->fakeItemBottom->SiblingIndex(), Floor(0).Owner().SiblingIndex() + 1);
  // The board starts with floors 0 and 1 open and floor 2 locked; other tests here rely on this.
  EXPECT_FALSE(Floor(1).lockedObject->ActiveSelf());
  EXPECT_TRUE(Floor(2).lockedObject->ActiveSelf());
}

TEST_F(BoardViewTest, OnlyFloorsInViewHaveViewsReusedAsTheBoardScrolls) {
  // With the five floors the board starts with, this makes 300.
  for (int i = 0; i < 295; ++i) BoardManager::Instance()->CreateNewBoardItem();
  Seconds(0.6);  // the first new floor falls into place
  ASSERT_EQ(board->FloorCount(), 300);
  EXPECT_FLOAT_EQ(ContentHeight(), B + T + 300 * H) << "the scroll extent covers every floor";
  EXPECT_FLOAT_EQ(Y(board->fakeItemTop), B + 300 * H);
  size_t children = 0;
  for (float position : {0.25f, 0.5f, 1.0f, 0.0f, 0.7f, 0.3f, 0.0f}) {
    // Taken after the board has been at both ends and in between. The last three scrolls must then
    // manage with the objects that already exist.
    if (position == 0.7f) children = board->content->ChildCount();
    board->GetScrollRect()->SetVerticalNormalizedPosition(position);
    Frames(1);
    const int visible = board->LastVisibleFloor() - board->FirstVisibleFloor() + 1;
    EXPECT_LE(visible, 6);
    // Views may exist for the visible floors and for a fixed margin below and above them, however
    // many floors the board has.
    EXPECT_LE(board->FloorViewCount(), visible + 2 * BoardView::FloorMargin) << position;
    // Without this an empty range would skip the loop below and the checks in it would pass
    // unseen.
    ASSERT_LE(board->FirstVisibleFloor(), board->LastVisibleFloor());
    for (int i = board->FirstVisibleFloor(); i <= board->LastVisibleFloor(); ++i) {
      ASSERT_NE(board->FloorView(i), nullptr) << i;
      GameObject& floor = board->FloorView(i)->Owner();
      EXPECT_EQ(floor.Name(), std::to_string(i));
      EXPECT_TRUE(floor.ActiveSelf());
      EXPECT_FLOAT_EQ(Y(&floor), B + H * i);
      // The name and position alone could be right on a view that is still bound to the floor it
      // showed before.
      EXPECT_EQ(board->FloorView(i)->GetBoardItem()->Index(), i);
      // A reused view has to take over the lock state of its new floor, not keep that of the last
      // one.
      EXPECT_EQ(board->FloorView(i)->lockedObject->ActiveSelf(), !board->FloorView(i)->UnLocked()) << i;
    }
  }
  EXPECT_EQ(board->LastVisibleFloor(), 3) << "back at the bottom";
  EXPECT_EQ(board->content->ChildCount(), children) << "views are reused, not made anew";
  // Floor 4 lies just above the last visible floor, so its view comes from the margin.
  EXPECT_EQ(PlateText(4), "Unlock at level 60") << "a reused view shows its own floor's plate";
}

TEST_F(BoardViewTest, AFloorOutOfViewKeepsNothingButAGrowingTreeKeepsItsFloor) {
  // Fifty floors put the top of the board far away from floors 0 and 1, where the trees stand.
  for (int i = 0; i < 45; ++i) BoardManager::Instance()->CreateNewBoardItem();
  PlantGrown(Type(0), 0, 0);
  Plant(Type(0), 1, 1);  // the next generation grows for six seconds
  board->GetScrollRect()->SetVerticalNormalizedPosition(1);
  Frames(2);
  // The tree on floor 0 is grown and needs no view to go on, so the floor gives its view up.
  EXPECT_EQ(board->FloorView(0), nullptr);
  ASSERT_NE(board->FloorView(1), nullptr) << "its countdown lives in the view";
  // One second more than the growth takes, all of it while floor 1 is out of sight.
  Seconds(7);
  // The type reaches generation 2 only when the growth completes, so this shows that the countdown
  // ran on off screen.
  EXPECT_EQ(Type(0).Seed(), 2) << "the growth ended out of view";
  // Halfway up is still far from floor 1; the scroll makes the board decide again which views it
  // needs.
  board->GetScrollRect()->SetVerticalNormalizedPosition(0.5f);
  Frames(2);
  EXPECT_EQ(board->FloorView(1), nullptr) << "grown, the floor lets its view go";
  board->GetScrollRect()->SetVerticalNormalizedPosition(0);
  Frames(2);
  // Back at the bottom the floors get views again, which have to show the trees from the model,
  // without a new countdown.
  EXPECT_TRUE(TreeView(0, 0).IsGrown());
  EXPECT_TRUE(TreeView(0, 0).avatar->Enabled());
  EXPECT_TRUE(TreeView(1, 1).IsGrown());
  EXPECT_FALSE(TreeView(1, 1).GetPlantWaitting()->Owner().ActiveSelf());
  EXPECT_FALSE(TreeView(0, 1).avatar->Enabled()) << "an empty slot of a reused view shows no tree";
}

TEST_F(BoardViewTest, UnlockingSlidesANewFloorInAndChargesOnce) {
  LevelManager::Instance()->GetLevelData().JumpToLevel(20);
  controller->AddCoin(0);  // refreshes the plates
  ASSERT_TRUE(ButtonShown(2));
  const double coins = Coins();
  Floor(2).OnUnlockedButtonClick();
  Floor(2).OnUnlockedButtonClick();  // within the animation
  EXPECT_EQ(Coins(), coins) << "charged only after the animation";
  // Long enough for the unlock animation, after which the price is taken, but not for the new
  // floor's slide, which is still running.
  Seconds(0.55);
  // Two clicks, yet the price of 40000 is taken once.
  EXPECT_EQ(Coins(), coins - 40000);
  EXPECT_TRUE(Floor(2).UnLocked());
  ASSERT_EQ(board->FloorCount(), 6u);
  GameObject* added = &Floor(5).Owner();
  EXPECT_GT(Y(added), B + 5 * H) << "slides in from above";
  Seconds(0.6);
  EXPECT_FLOAT_EQ(Y(added), B + 5 * H);
  // The roof has moved up by one floor, to 360 + 6 * 420 = 2880.
  EXPECT_FLOAT_EQ(Y(board->fakeItemTop), B + 6 * H);
  EXPECT_FLOAT_EQ(ContentHeight(), B + T + 6 * H);
  // The roof has to remain the last child after a floor is added, so that it is drawn over the new
  // one.
  EXPECT_EQ(board->fakeItemTop->SiblingIndex(), static_cast<int>(board->content->ChildCount()) - 1);
  EXPECT_FALSE(Floor(2).lockedObject->ActiveSelf());
  EXPECT_EQ(BoardManager::Instance()->CurrentBoardCount(), 6);
  // Once open, the floor lets its view go like any other when the board scrolls away.
  for (int i = 0; i < 40; ++i) BoardManager::Instance()->CreateNewBoardItem();
  board->GetScrollRect()->SetVerticalNormalizedPosition(1);
  Frames(2);
  EXPECT_EQ(board->FloorView(2), nullptr);
  EXPECT_EQ(board->FloorView(5), nullptr);
}

TEST_F(BoardViewTest, LockedFloorShowsItsLevelItsPriceOrThatTheFloorBelowOpensFirst) {
  struct Case {
    int level;
    bool floor2Unlocked;
    const char* text;
    bool button;
  };
  // The cases need this order: the last one leaves floor 2 locked, and the click after the loop
  // depends on that.
  const Case cases[] = {
      {30, true, "Unlock at level 40", false},
      {40, true, "Unlock floor 202.50k", true},
      {40, false, BoardItemView::FloorBelowFirstText, false},  // floors open in order
  };
  for (const Case& c : cases) {
    LevelManager::Instance()->GetLevelData().JumpToLevel(c.level);
    BoardManager::Instance()->BoardItems()[2]->UnLocked(c.floor2Unlocked);
    // Adding no coins still sends a balance change, and the plates refresh on it. The model was
    // changed directly above, so the text could otherwise be out of date.
    controller->AddCoin(0);
    EXPECT_EQ(PlateText(3), c.text) << c.level;
    EXPECT_EQ(ButtonShown(3), c.button) << c.level;
    // Both conditions count. In the first case floor 2 is open but the level is too low; in the
    // last the level is enough but floor 2 is locked.
    EXPECT_EQ(board->CanUnlock(&Floor(3)), c.floor2Unlocked && c.button) << c.level;
  }
  const double coins = Coins();
  // Calls the handler directly although the button is hidden, so the refusal has to come from the
  // handler and not from the missing button.
  Floor(3).OnUnlockedButtonClick();
  Seconds(0.6);
  EXPECT_EQ(Coins(), coins) << "floor 2 is still locked";
  EXPECT_FALSE(Floor(3).UnLocked());
}

TEST_F(BoardViewTest, PlateTextIsWrittenOnlyWhenItChanges) {
  // Brings the plate up to date first, so that the count taken next does not include a first
  // layout.
  controller->AddCoin(0);
  const int layouts = Floor(4).requireLevelText->LayoutCount();
  const std::string text = PlateText(4);
  for (int i = 0; i < 50; ++i) controller->AddCoin(1);
  EXPECT_EQ(PlateText(4), text);
  // After 50 balance changes with the same text the label has not been laid out again, which is
  // the cost this test guards against.
  EXPECT_EQ(Floor(4).requireLevelText->LayoutCount(), layouts);
}

TEST_F(BoardViewTest, HighlightLightsEmptySlotsOfUnlockedFloorsOnly) {
  PlantGrown(Type(0), 0, 0);
  PlantManager::Instance()->Highlight(Type(0));
  EXPECT_FALSE(SlotView(0, 0).plantButton->ActiveSelf()) << "taken";
  EXPECT_TRUE(SlotView(0, 1).plantButton->ActiveSelf());
  EXPECT_TRUE(SlotView(1, 3).plantButton->ActiveSelf());
  EXPECT_FALSE(SlotView(2, 0).plantButton->ActiveSelf()) << "locked floor";
  // Places the held planting in this slot and ends the highlighting, so the other slots go dark as
  // well.
  SlotView(1, 2).OnPlantClick();
  EXPECT_FALSE(PlantManager::Instance()->IsHighlighting());
  EXPECT_FALSE(SlotView(0, 1).plantButton->ActiveSelf());
  EXPECT_FALSE(SlotView(1, 2).slot->Looked());
  // The type is at generation 1 and the tree just placed is its second, so the highest on the
  // board is 2. A type with no tree on the board gives 0.
  EXPECT_EQ(board->GetHighestSeed(Type(0).idString), 2) << "the growing planting counts";
  EXPECT_EQ(board->GetHighestSeed(Type(1).idString), 0);
  EXPECT_EQ(board->GetPlantTreeView(SlotView(1, 2).slot->GetPlantTree().get()), &TreeView(1, 2));
  EXPECT_EQ(board->FirstPlantTree(), nullptr) << "every tree of a type that is planting is skipped";
  // Ends the growth by calling its completion directly instead of waiting. The type is then no
  // longer planting, and its tree in the lowest slot is found again.
  TreeView(1, 2).OnPlantProgressCompleted();
  EXPECT_EQ(board->FirstPlantTree(), &SlotView(0, 0).Owner());
}

class BoardFocusTest : public BoardViewTest {
 protected:
  void SetUp() override {
    BoardViewTest::SetUp();
    // Focused floors come to rest low on the screen, so every focus moves the board.
    BoardHooks::Get().containerPos = [] { return Vec2{540, 200}; };
    // Reports the tab bar as open, since with it hidden an upgrade does not move the board.
    BoardHooks::Get().isTabHidden = [] { return false; };
    board->GetScrollRect()->SetVerticalNormalizedPosition(0);
    Seconds(0.1);
  }
  float Scroll() { return board->GetScrollRect()->VerticalNormalizedPosition(); }
  // A focus request and the scroll it leads to.
  float Focus(int floor) {
    // The returned position is read after 0.6 seconds, when the scroll has ended. If the request
    // is ignored, it is simply where the board already was.
    board->MoverToTarget(&Floor(floor), false);
    Seconds(0.6);
    return Scroll();
  }
};

TEST_F(BoardFocusTest, ScrollsToAFloorOnceUntilTheFocusIsReset) {
  const float atFloor1 = Focus(1);
  EXPECT_NE(atFloor1, 0.0f);
  EXPECT_EQ(board->CurrentFocus(), &Floor(1).Owner());
  board->GetScrollRect()->SetVerticalNormalizedPosition(0);  // the player scrolls away
  // Floor 1 still holds the focus, so the board stays at 0 where the player left it.
  EXPECT_EQ(Focus(1), 0.0f) << "asked again for the same floor: ignored";
  const float atFloor4 = Focus(4);
  EXPECT_NE(atFloor4, 0.0f) << "another floor is scrolled to";
  board->ResetWhenEndMoveTree();  // the tab bar closed
  EXPECT_FALSE(board->FocusHeld());
  board->GetScrollRect()->SetVerticalNormalizedPosition(0);
  // The same floor leads to the same place as the first time, within the tolerance of the scroll.
  EXPECT_NEAR(Focus(1), atFloor1, 1e-3) << "after a reset floor 1 is scrolled to again";
}

TEST_F(BoardFocusTest, TheLowestFloorRisesAboveTheOpenPanelAndSettlesWhenItCloses) {
  // A focused floor's centre rests one unit above the tab bar's anchor point.
  BoardHooks::Get().containerPos = [] { return Vec2{540, 1000}; };
  GameObject* floor = &Floor(0).Owner();
  // Measured before the focus, as the place the floor must return to at the end.
  const float restingBottom = floor->Transform().WorldRect().y;
  Focus(0);
  EXPECT_NEAR(BoardView::GetWidgetWorldPoint(floor).y, 1000 + WorldCamera::CanvasUnitsPerWorldUnit, 2)
      << "floor 0 comes up although the board is at its bottom";
  board->ResetWhenEndMoveTree();
  Seconds(1.5);
  EXPECT_NEAR(floor->Transform().WorldRect().y, restingBottom, 2) << "back down once the panel closed";
}

TEST_F(BoardFocusTest, UpgradingATreeWithTheTabBarOpenFocusesItsFloor) {
  Tree& oak = Type(0);
  PlantGrown(oak, 1, 0);
  Seconds(0.6);
  // Lets go of any focus held so far, so the one checked below can only come from the upgrade.
  board->ResetWhenEndMoveTree();
  board->GetScrollRect()->SetVerticalNormalizedPosition(0);
  oak.Upgrade(1);  // level 2
  EXPECT_EQ(board->CurrentFocus(), &Floor(1).Owner());
  board->ResetWhenEndMoveTree();
  BoardHooks::Get().isTabHidden = [] { return true; };
  oak.Upgrade(1);
  // The reset before this upgrade matters: a focus still held from the first one would be found
  // here.
  EXPECT_EQ(board->CurrentFocus(), nullptr) << "no scroll while the tab bar is hidden";
}

TEST_F(BoardFocusTest, CentringFindsTheFirstFloorWithAnEmptySlot) {
  for (int s = 0; s < 4; ++s) {
    // Fills the slots of both open floors, so the search must pass over them.
    BoardManager::Instance()->BoardItems()[0]->Slots()[s].AddTree(std::make_shared<PlantTree>(&Type(0), 1));
    BoardManager::Instance()->BoardItems()[1]->Slots()[s].AddTree(std::make_shared<PlantTree>(&Type(0), 1));
  }
  // Floor 2 starts locked. Opened and empty, it becomes the first floor with room.
  BoardManager::Instance()->BoardItems()[2]->UnLocked(true);
  board->GetScrollRect()->SetVerticalNormalizedPosition(0);
  board->MoveToFloorUnlockItem();
  Seconds(0.6);
  // Floor 2 now sits 275 units above the middle of the visible area.
  const Vec2 centre = BoardView::GetWidgetWorldPoint(&Floor(2).Owner());
  const Vec2 middle = BoardView::GetWidgetWorldPoint(board->maskTransform);
  EXPECT_NEAR(centre.y - middle.y, 275, 2);
}

}  // namespace

namespace {

TEST_F(BoardViewTest, CentringTheLastItemOfAListStaysClampedAtItsEnd) {
  // A plain list: 10 rows of 200 in a 600-high view, scrolled to its top.
  GameObject* view = GameObject::Create("list", canvas);
  view->Transform().Place({0, 0}, {0, 0}, {0, 0}, {600, 600});
  GameObject* listContent = GameObject::Create("content", view);
  listContent->Transform().SetAnchors({0, 1}, {1, 1});
  listContent->Transform().SetPivot({0.5f, 1});
  listContent->Transform().SetSizeDelta({0, 2000});
  GameObject* last = nullptr;
  for (int i = 0; i < 10; ++i) {
    last = GameObject::Create("row" + std::to_string(i), listContent);
    // Rows hang from the top of the content, so row i covers 200 * i to 200 * i + 200; row 5
    // covers 1000 to 1200.
    last->Transform().Place({0.5f, 1}, {0.5f, 1}, {0, -200.0f * i}, {600, 200});
  }
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->SetContent(listContent);
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  scroll->SetVerticalNormalizedPosition(0);  // the last row already in view at the bottom
  ScrollRectExtension::CenterOnItem(scroll, last);
  // Row 9 has its centre at 1900, and centring it would need 1600 scrolled. The content of 2000 in
  // a view of 600 allows 1400, so the position stays at its end.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0) << "cannot go further";
  scroll->SetVerticalNormalizedPosition(1);
  ScrollRectExtension::CenterOnItem(scroll, listContent->Child(5));
  // Row 5's centre (1100 from the top) at the view's centre: 800 of 1400 scrolled.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 800.0f / 1400, 1e-4);
}

TEST_F(BoardViewTest, InstantGrowthCommandEndsEveryGrowthAtOnce) {
  ScriptCommands::Handler command = ScriptCommands::Find("dev instant-growth");
  ASSERT_TRUE(command);
  EXPECT_NE(command({"maybe"}), "");
  EXPECT_EQ(command({"on"}), "");
  Plant(Type(0), 0, 0);
  Frames(2);
  // Two frames are enough while the command is on, against the six seconds a growth takes
  // otherwise.
  EXPECT_TRUE(TreeView(0, 0).IsGrown());
  // Turning it off affects the plantings that follow; the next one is still growing after the same
  // two frames.
  EXPECT_EQ(command({"off"}), "");
  Plant(Type(0), 0, 1);  // six seconds now
  Frames(2);
  EXPECT_FALSE(TreeView(0, 1).IsGrown());
}

}  // namespace
