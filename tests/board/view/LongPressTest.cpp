/*
 * Drives a finger on a grown tree through pointer events and stepped frames, and checks each stage
 * of the long press: nothing on a short touch, the ring after the hold, the highlight handler
 * called with the tree's type, then the board's scroll to its floor. Each case starts from the
 * fixture's grown tree on floor 1, slot 2.
 */
#include <gtest/gtest.h>

#include "board/view/BoardViewWorld.h"
#include "board/view/LongPress.h"

namespace {

class LongPressTest : public BoardViewWorld {
 protected:
  void SetUp() override {
    BoardViewWorld::SetUp();
    PlantGrown(Type(0), 1, 2);
    TreeManager::Instance()->SetHighLightHandler([this](Tree& tree) { shopOpenedAt.push_back(tree.idString); });
    BoardHooks::Get().containerPos = [] { return Vec2{540, 200}; };
    Seconds(0.6);
  }
  void TearDown() override {
    // The handler captures this fixture, so it is taken off before the fixture goes away.
    TreeManager::Instance()->SetHighLightHandler(nullptr);
    BoardViewWorld::TearDown();
  }
  Vec2 TreePoint() { return TreeView(1, 2).Transform().Position(); }
  std::vector<std::string> shopOpenedAt;
};

TEST_F(LongPressTest, ShortTouchShowsNothing) {
  EventSystem::PointerDown(EventSystem::MouseId, TreePoint());
  Seconds(0.1);
  EventSystem::PointerUp(EventSystem::MouseId, TreePoint());
  // Longer than the 3.3 seconds that open the shop in the held case, so a press that survived the
  // release would show up.
  Seconds(4);
  EXPECT_FALSE(LongPress::Instance()->IndicatorVisible());
  EXPECT_FALSE(LongPress::Instance()->IsShow());
  EXPECT_TRUE(shopOpenedAt.empty());
}

TEST_F(LongPressTest, HeldTouchOpensTheShopAtTheTreeThenFocusesItsFloor) {
  EventSystem::PointerDown(EventSystem::MouseId, TreePoint());
  Seconds(0.3);
  EXPECT_TRUE(LongPress::Instance()->IndicatorVisible()) << "the ring shows after the hold time";
  // A second press while one is tracked is ignored.
  LongPress::Instance()->Show(Type(1).idString, &Floor(0), {0, 0});
  Seconds(3.0);
  ASSERT_EQ(shopOpenedAt, std::vector<std::string>{Type(0).idString});
  EXPECT_FALSE(board->FocusHeld());
  Seconds(0.6);
  EXPECT_EQ(board->CurrentFocus(), &Floor(1).Owner()) << "the board scrolls to the tree's floor";
  EventSystem::PointerUp(EventSystem::MouseId, TreePoint());
  Frames(1);
  EXPECT_FALSE(LongPress::Instance()->IsShow());
}

TEST_F(LongPressTest, GrowingTreeOrMoveModeStartsNoLongPress) {
  // The fixture already grew this type once, so this second generation is still growing a frame
  // later.
  Plant(Type(0), 0, 0);
  EventSystem::PointerDown(EventSystem::MouseId, TreeView(0, 0).Transform().Position());
  Frames(1);
  EXPECT_FALSE(LongPress::Instance()->IsShow());
  EventSystem::PointerUp(EventSystem::MouseId, TreeView(0, 0).Transform().Position());
  BoardHooks::Get().isMoveMode = [] { return true; };
  EventSystem::PointerDown(EventSystem::MouseId, TreePoint());
  Frames(1);
  EXPECT_FALSE(LongPress::Instance()->IsShow());
}

}  // namespace
