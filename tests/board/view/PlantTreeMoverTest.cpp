// Dragging trees on the real game screen with pointer events, the way a finger does: the drag cases
// a script's straight drag cannot make (a way back, a pause in the middle), the dragged tree's
// drawing layer, and the sale's popup.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/BoardManager.h"
#include "board/PlantManager.h"
#include "board/view/BoardItemSlotView.h"
#include "board/view/BoardItemView.h"
#include "board/view/BoardView.h"
#include "board/view/PlantTreeMover.h"
#include "board/view/PlantTreeView.h"
#include "board/view/SellTree.h"
#include "core/SectionSettings.h"
#include "economy/Tree.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldCamera.h"
#include "ui/BaseScene.h"
#include "ui/GameScreenTestSupport.h"
#include "ui/SellTreePopup.h"

namespace {

// Works on floor 0 of the game screen's own board. Each tree is known by its seed, which can be
// read in three places that must agree once a drag has ended: the slot's model, the slot's view
// and the saved board.
class PlantTreeMoverTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    board = BoardView::Instance();
    ASSERT_NE(board, nullptr);
  }

  Tree& Oak() { return *TreeManager::Instance()->Trees()[0]; }
  BoardItemSlotView& SlotView(int floor, int slot) { return *board->ShowFloor(floor)->itemSlotsView[slot]; }
  BoardItemSlot& Slot(int floor, int slot) { return BoardManager::Instance()->BoardItems()[floor]->Slots()[slot]; }
  // Returns 0 for a slot without a tree. A planted tree's seed starts at 1, so the two cannot be
  // confused.
  int SeedAt(int floor, int slot) {
    const BoardItemSlot& s = Slot(floor, slot);
    return s.Looked() ? 0 : s.GetPlantTree()->seed;
  }
  // The next generation of the oak, planted and grown in a slot of floor 0.
  void PlantGrown(int slot) {
    // The first call gives seed 1 and the second seed 2, which is how the tests tell two trees of
    // one type apart after a swap. From the second call on, the level goes to its maximum before
    // the next generation is planted.
    if (Oak().Seed() > 0) Oak().upgrader.CurrentLevel(Oak().upgrader.maxLevel);
    PlantManager::Instance()->Highlight(Oak());
    SlotView(0, slot).OnPlantClick();
    // Ends the growth directly, so no test here has to wait for a countdown.
    SlotView(0, slot).plantTreeView->OnPlantProgressCompleted();
  }
  void EnterMoveMode() {
    Menu::Instance()->OnMoveButtonClick();
    // The second gives the sell area time to come into view. A failed assertion below returns from
    // this helper only; the calling test still runs on.
    RunSeconds(1);
    ASSERT_TRUE(PlantTreeMover::Instance()->IsMover());
  }
  static Vec2 CentreOf(GameObject* object) { return object->Transform().WorldRect().Center(); }
  Vec2 SlotCentre(int slot) { return CentreOf(&SlotView(0, slot).Owner()); }
  // A finger moving in small steps, a frame each.
  static void MoveFinger(Vec2 from, Vec2 to, int steps = 20) {
    // Starts at 1 and includes the last step, so the finger ends exactly on the target: 5 steps
    // visit 0.2, 0.4, 0.6, 0.8 and 1.0 of the way. The cast keeps the division from being done in
    // integers, which would give 0 until the last step.
    for (int i = 1; i <= steps; ++i) {
      EventSystem::PointerMove(EventSystem::MouseId, Vec2::Lerp(from, to, static_cast<float>(i) / steps));
      Frames(1);
    }
  }
  // Every slot view shows, as its tree view, the tree its slot holds, and the view is its child.
  void ExpectViewsMatchTheBoard() {
    for (int s = 0; s < 4; ++s) {
      BoardItemSlotView& view = SlotView(0, s);
      ASSERT_NE(view.plantTreeView, nullptr);
      EXPECT_EQ(view.plantTreeView->Owner().Parent(), &view.Owner()) << s;
      // An empty slot still needs a tree view parented to it, but there is no tree to compare. For
      // the others the pointers are compared, so a copy with an equal seed would not pass.
      if (!Slot(0, s).Looked()) {
        EXPECT_EQ(view.plantTreeView->GetPlantTreeOfSlot(), Slot(0, s).GetPlantTree().get()) << s;
      }
    }
  }
  // Reads the saved text instead of the model, so it shows what a restart would find on floor 0.
  // An empty record gives 0, as SeedAt does, while a missing key makes at() throw and fails the
  // test. The record's first entry is taken whatever its key is.
  int StoredSeed(int slot) {
    auto document = nlohmann::json::parse(Preferences::Instance().GetString(SectionSettings::KEY_BoardData));
    const auto& record = document.at("0").at("slots").at(std::to_string(slot)).at("plantTree");
    return record.empty() ? 0 : record.begin().value().at("seed").get<int>();
  }

  BoardView* board = nullptr;
};

TEST_F(PlantTreeMoverTest, MoveModeTakesOneFingerAndBringsTheSellArea) {
  EXPECT_FALSE(PlantTreeMover::Instance()->IsMover());
  EXPECT_FALSE(WorldCamera::IsCanvasPointVisible(CentreOf(&SellTree::Instance()->Owner())));
  EnterMoveMode();
  EXPECT_FALSE(EventSystem::MultiTouchEnabled());
  EXPECT_TRUE(WorldCamera::IsCanvasPointVisible(CentreOf(&SellTree::Instance()->Owner())));
  Menu::Instance()->OnDoneButtonClick();
  RunSeconds(1);
  EXPECT_FALSE(PlantTreeMover::Instance()->IsMover());
  EXPECT_TRUE(EventSystem::MultiTouchEnabled());
  EXPECT_FALSE(WorldCamera::IsCanvasPointVisible(CentreOf(&SellTree::Instance()->Owner())));
}

// Seed 1 starts in slot 0 and seed 2 in slot 1. Passing over the second tree swaps them in the
// model and in the save while the finger is still down, and the way back swaps them again, so the
// release finds the starting order.
TEST_F(PlantTreeMoverTest, DraggingOverBAndBackOverBPutsBothBack) {
  PlantGrown(0);
  PlantGrown(1);
  EnterMoveMode();
  const Vec2 a = SlotCentre(0), b = SlotCentre(1);
  EventSystem::PointerDown(EventSystem::MouseId, a);
  MoveFinger(a, b);
  // Without this wait the second tree would still be moving on the way back and could not be hit,
  // and the first swap would stand.
  RunSeconds(0.6);  // B has arrived in A's slot
  EXPECT_EQ(SeedAt(0, 0), 2);
  EXPECT_EQ(SeedAt(0, 1), 1) << "the board already holds where the dragged tree would land";
  EXPECT_EQ(StoredSeed(0), 2);
  EXPECT_EQ(StoredSeed(1), 1);
  MoveFinger(b, a);
  EventSystem::PointerUp(EventSystem::MouseId, a);
  RunSeconds(0.6);
  EXPECT_EQ(SeedAt(0, 0), 1);
  EXPECT_EQ(SeedAt(0, 1), 2);
  EXPECT_EQ(StoredSeed(0), 1);
  EXPECT_EQ(StoredSeed(1), 2);
  ExpectViewsMatchTheBoard();
}

TEST_F(PlantTreeMoverTest, ADisplacedTreeInItsMoveCannotBeDisplacedAgain) {
  PlantGrown(0);
  PlantGrown(1);
  EnterMoveMode();
  const Vec2 a = SlotCentre(0), b = SlotCentre(1);
  EventSystem::PointerDown(EventSystem::MouseId, a);
  // Five frames over and three back are too few for the displaced tree to finish its move. Only
  // the first swap counts, so the dragged tree lands in slot 1 although the finger is released
  // over slot 0.
  MoveFinger(a, b, 5);
  // Straight back while B is still on its way: B is not hit while it moves.
  MoveFinger(b, a, 3);
  EventSystem::PointerUp(EventSystem::MouseId, a);
  RunSeconds(0.6);
  EXPECT_EQ(SeedAt(0, 0), 2);
  EXPECT_EQ(SeedAt(0, 1), 1);
  ExpectViewsMatchTheBoard();
}

TEST_F(PlantTreeMoverTest, TheDraggedTreeIsDrawnAboveEverythingWhileTouchesReachWhatIsUnder) {
  PlantGrown(0);
  EnterMoveMode();
  PlantTreeView* dragged = SlotView(0, 0).plantTreeView;
  EventSystem::PointerDown(EventSystem::MouseId, SlotCentre(0));
  MoveFinger(SlotCentre(0), SlotCentre(2), 5);
  auto* layer = dragged->Owner().GetComponent<Canvas>();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->OverrideSorting());
  EXPECT_EQ(layer->Order(), 2);
  EXPECT_EQ(board->draggingPlantTreeView, dragged);
  EXPECT_NEAR(CentreOf(&dragged->Owner()).x, SlotCentre(2).x, 1) << "the tree follows the finger";
  EventSystem::PointerUp(EventSystem::MouseId, SlotCentre(2));
  // No frame runs between the release and these checks, so the pointer-up itself has to drop the
  // sorting override and clear the board's dragged tree. The flight back to the slot comes later
  // and is checked after the wait.
  EXPECT_FALSE(layer->OverrideSorting());
  EXPECT_EQ(board->draggingPlantTreeView, nullptr);
  RunSeconds(0.6);
  EXPECT_EQ(SeedAt(0, 0), 1) << "over an empty slot nothing moves";
  EXPECT_NEAR(CentreOf(&dragged->Owner()).x, SlotCentre(0).x, 1);
}

TEST_F(PlantTreeMoverTest, APauseOverTheSellAreaLandsTheTreeUnsoldBeforeTheSave) {
  PlantGrown(0);
  EnterMoveMode();
  PlantTreeView* dragged = SlotView(0, 0).plantTreeView;
  const Vec2 sell = CentreOf(&SellTree::Instance()->Owner());
  EventSystem::PointerDown(EventSystem::MouseId, SlotCentre(0));
  MoveFinger(SlotCentre(0), sell);
  ASSERT_TRUE(SellTree::Instance()->Showing());
  // The checks below follow without a frame, so the pause call itself has to end the drag, hide
  // the sell area and write the save, with the tree landed before the board is stored.
  Engine::Instance().SetPaused(true);
  EXPECT_FALSE(dragged->moving);
  EXPECT_FALSE(SellTree::Instance()->Showing());
  EXPECT_EQ(board->draggingPlantTreeView, nullptr);
  EXPECT_EQ(StoredSeed(0), 1) << "the save holds the tree";
  Engine::Instance().SetPaused(false);
  // The finger comes up over the sell area after the pause, but the drag is already over, so this
  // release must not sell the tree.
  EventSystem::PointerUp(EventSystem::MouseId, sell);
  RunSeconds(0.6);
  EXPECT_EQ(SeedAt(0, 0), 1);
  EXPECT_EQ(SellTree::Instance()->lastSale, 0) << "not sold";
  EXPECT_TRUE(BaseScene::Instance()->OpenPopupPaths().empty());
  ExpectViewsMatchTheBoard();
}

TEST_F(PlantTreeMoverTest, ASalePaysOnceHoweverThePopupIsPressed) {
  PlantGrown(0);
  EnterMoveMode();
  const Vec2 sell = CentreOf(&SellTree::Instance()->Owner());
  EventSystem::PointerDown(EventSystem::MouseId, SlotCentre(0));
  MoveFinger(SlotCentre(0), sell);
  // The tree produces on its own until it is sold.
  SetCoins(0);
  // The coins were set to 0 just before and no frame runs until the check, so the 15 can only come
  // from the sale and not from the tree's own production.
  EventSystem::PointerUp(EventSystem::MouseId, sell);
  EXPECT_EQ(GameController::Instance()->GetCoin(), 15) << "paid with the sale";
  Frames(2);
  auto* popup = Get<SellTreePopup>("SellTreePopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_earning, 15);
  popup->Collect();
  // The sale was paid at the release, so neither collect may add to the balance, and a video
  // reward that arrives after them must not triple it: the balance stays at 15 instead of reaching
  // 30 or 45.
  popup->Collect();
  popup->OnWatchVideoX3Completed();
  RunSeconds(3);
  EXPECT_EQ(GameController::Instance()->GetCoin(), 15);
  EXPECT_TRUE(BaseScene::Instance()->OpenPopupPaths().empty());
  EXPECT_TRUE(SlotView(0, 0).plantTreeView->looked);
}

TEST_F(PlantTreeMoverTest, TheTripledLabelCountsFromTheSingleToTheTripleAmount) {
  PlantGrown(0);
  EnterMoveMode();
  const Vec2 sell = CentreOf(&SellTree::Instance()->Owner());
  EventSystem::PointerDown(EventSystem::MouseId, SlotCentre(0));
  MoveFinger(SlotCentre(0), sell);
  EventSystem::PointerUp(EventSystem::MouseId, sell);
  Frames(2);
  auto* popup = Get<SellTreePopup>("SellTreePopup");
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> shown;
  bool done = false;
  popup->ChangedText([&done] { done = true; });
  // The limit of 60 frames turns a callback that never comes into a failed check instead of an
  // endless loop.
  for (int frame = 0; frame < 60 && !done; ++frame) {
    const std::string text = popup->EarningText()->Text();
    // Only changes are kept, so the list holds the steps of the count and not one entry per frame.
    // The loop ends as soon as the callback has run, so the final amount has to be on the label
    // for a frame before that.
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    Frames(1);
  }
  EXPECT_TRUE(done);
  ASSERT_GE(shown.size(), 10u);
  // The sale is worth 15 and its triple 45. The first text is already one step on, at 18, and
  // steps of 3 up to 45 make ten texts, the fewest the size check above accepts.
  EXPECT_EQ(shown.front(), "<sprite=0> 18");
  EXPECT_EQ(shown[1], "<sprite=0> 21");
  EXPECT_EQ(shown.back(), "<sprite=0> 45");
}

}  // namespace
