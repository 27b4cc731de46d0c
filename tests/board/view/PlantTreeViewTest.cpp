/*
 * Follows a tree's view from planting through growth to production, on a board stepped frame by
 * frame. Plant presses the slot's button; the growth then ends by its timer, by the video flag or
 * by a direct call to OnPlantProgressCompleted, and the grown tree earns coins and oxygen on its
 * own, by taps and by gold rain. Results are read from the models, the stored preferences, the
 * analytics events and the coin event. The last cases cover the floating numbers: when they merge,
 * how they follow the board and where they may rise.
 */
#include <gtest/gtest.h>

#include "board/BoardItemSlot.h"
#include "board/PlantTree.h"
#include "board/view/BoardViewWorld.h"
#include "board/view/OxigenView.h"
#include "board/view/Pool.h"
#include "core/GameConfigManager.h"
#include "core/Timer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "session/GameEvents.h"

namespace {

class PlantTreeViewTest : public BoardViewWorld {
 protected:
  // Coin credits (AddCoin calls) from now on.
  std::shared_ptr<int> CountCoinCredits() {
    // The listener holds its own share of the counter, so the counter stays valid for as long as
    // the listener does. It counts balance changes and not amounts: several productions credited
    // together add 1.
    auto count = std::make_shared<int>(0);
    GameEvents::AddListener(EventName::On_Coin_Changed, Callback<double>(this, [count](double) { ++*count; }));
    return count;
  }
  size_t NumbersInFlight() { return ObjectPoolManager::Instance()->GetPool(ObjectPoolManager::Oxigen)->ActiveCount(); }
};

TEST_F(PlantTreeViewTest, FirstPlantingGrowsForOneSecondAndIgnoresTapsMeanwhile) {
  Tree& oak = Type(0);
  Plant(oak, 0, 0);
  PlantTreeView& view = TreeView(0, 0);
  ASSERT_TRUE(view.GetPlantWaitting()->Owner().ActiveSelf()) << "the countdown shows while the tree grows";
  EXPECT_FALSE(view.avatar->Enabled());

  const double coins = Coins();
  const double oxygen = LevelManager::Instance()->CurrentLevel().CurrentOxigen();
  view.OnTap({540, 500});
  EXPECT_EQ(Coins(), coins) << "a tap on a growing tree does nothing";
  EXPECT_EQ(LevelManager::Instance()->CurrentLevel().CurrentOxigen(), oxygen);

  Seconds(0.5);
  EXPECT_TRUE(view.GetPlantWaitting()->Owner().ActiveSelf());
  // Makes 1.6 seconds in all, past the first generation's one second, while the check above at
  // half a second shows that the growth does not end early.
  Seconds(1.1);
  EXPECT_FALSE(view.GetPlantWaitting()->Owner().ActiveSelf()) << "grown after its second";
  EXPECT_TRUE(view.avatar->Enabled());
  EXPECT_EQ(oak.Seed(), 1);
  EXPECT_EQ(oak.CurrentLevel(), 1);
  EXPECT_FALSE(oak.Plantting());
  const std::string event = "NORMAL_PLANT_S1_" + oak.Name();
  EXPECT_NE(std::find(analytics.events.begin(), analytics.events.end(), event), analytics.events.end());
  EXPECT_EQ(board->GrownTreeCount(), 1) << "a grown tree joins the board's production";
  // The type's next generation grows for six seconds.
  EXPECT_EQ(static_cast<int>(oak.TimePlant()), 6);
}

TEST_F(PlantTreeViewTest, TapCreditsCoinsAndOxygenByTheSameAmount) {
  LevelManager::Instance()->GetLevelData().JumpToLevel(40);  // room on the meter
  PlantGrown(Type(0), 0, 0);
  PlantTreeView& view = TreeView(0, 0);
  view.StopAllRoutines();  // only the tap produces here
  const double coins = Coins();
  const double oxygen = LevelManager::Instance()->CurrentLevel().CurrentOxigen();
  view.OnTap({540, 500});
  // Coins and oxygen start from different amounts, so the gains are compared and not the totals.
  const double gained = Coins() - coins;
  EXPECT_GT(gained, 0);
  EXPECT_DOUBLE_EQ(LevelManager::Instance()->CurrentLevel().CurrentOxigen() - oxygen, gained);
  EXPECT_EQ(NumbersInFlight(), 1u);
  EXPECT_TRUE(view.jumping);

  BoardHooks::Get().isMoveMode = [] { return true; };
  view.OnTap({540, 500});
  EXPECT_EQ(Coins() - coins, gained) << "no taps in move mode";
}

TEST_F(PlantTreeViewTest, GrownTreeProducesOncePerSecondWithoutDrift) {
  PlantGrown(Type(0), 0, 0);
  auto credits = CountCoinCredits();
  // The window holds twenty whole seconds and a half. A tree whose first production falls within
  // the first half second reaches 21, any other 20.
  Seconds(20.5);
  // Twenty or twenty-one productions, depending on the tree's own phase; never fewer.
  EXPECT_GE(*credits, 20);
  EXPECT_LE(*credits, 21);
}

TEST_F(PlantTreeViewTest, VideoEndsGrowthOnceAndDeletesTheCountdown) {
  Tree& oak = Type(0);
  PlantGrown(oak, 0, 0);
  Plant(oak, 0, 1);  // the next generation: six seconds
  PlantTreeView& view = TreeView(0, 1);
  const std::string key = std::string(PlantWaitting::KeyPrefix) + oak.idString;
  ASSERT_TRUE(prefs->HasKey(key));
  // Only the flag is set here; the view has to notice it on the next frame, end the growth and
  // remove the stored countdown.
  view.GetPlantWaitting()->isVideoCompleted = true;  // as the reward callback leaves it
  Frames(1);
  EXPECT_FALSE(prefs->HasKey(key)) << "the stored countdown is gone";
  EXPECT_EQ(oak.Seed(), 2);
  EXPECT_EQ(std::count(analytics.events.begin(), analytics.events.end(), "WATCH_VIDEO_ACCELERATE"), 1);
  // A late timer end for the same planting changes nothing.
  view.OnPlantProgressCompleted();
  Seconds(7);
  EXPECT_EQ(oak.Seed(), 2);
}

TEST_F(PlantTreeViewTest, AGrowthOfNoLengthEndsAtOnce) {
  Tree& oak = Type(0);
  PlantGrown(oak, 0, 0);
  // A configuration whose growth factor is 0 (or so small that the time rounds to 0 seconds).
  auto* config = GameObject::Create("Config")->AddComponent<GameConfigManager>();
  config->gameconfig.gameBalancingUpgradesTimeMultiplayer = 0.01;
  // Makes sure the configuration took effect before planting; with the usual six seconds the two
  // frames below would prove nothing.
  ASSERT_LT(oak.TimePlant(), 1);
  Plant(oak, 0, 1);
  Frames(2);
  EXPECT_TRUE(TreeView(0, 1).IsGrown());
  EXPECT_EQ(oak.Seed(), 2);
  EXPECT_FALSE(prefs->HasKey(std::string(PlantWaitting::KeyPrefix) + oak.idString));
}

TEST_F(PlantTreeViewTest, CountdownShowsHoursMinutesSecondsWithoutDays) {
  struct Case {
    long long seconds;
    const char* text;
  };
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. 90000 seconds are 25 hours, of which the
  // full day is dropped and 1 hour is left.
  for (const Case& c : {Case{3725, "01:02:05"}, Case{90000, "01:00:00"}, Case{59, "00:00:59"}, Case{0, "00:00:00"}})
    EXPECT_EQ(PlantWaitting::FormatRemaining(c.seconds), c.text) << c.seconds;
}

TEST_F(PlantTreeViewTest, GrowthEndedWhileAwayCompletesOnTheFirstTick) {
  Tree& oak = Type(0);
  PlantGrown(oak, 0, 0);
  Plant(oak, 0, 1);
  // The app closes; the stored end passes while it is away.
  clock->Advance(60);
  Frames(2);
  EXPECT_EQ(oak.Seed(), 2);
  EXPECT_TRUE(TreeView(0, 1).IsGrown());
}

TEST_F(PlantTreeViewTest, RestartDuringGrowthResumesTheCountdownAndEndsItOnTime) {
  Tree& oak = Type(0);
  PlantGrown(oak, 0, 0);
  Plant(oak, 1, 2);  // six seconds
  Seconds(2);
  // The app closes: everything is saved and torn down, then built again from the store.
  ASSERT_TRUE(oak.Plantting()) << "the first growth's countdown must not end the second one";
  // Both saves come before the engine is reset, since the world below is rebuilt from the store
  // alone.
  TreeManager::Instance()->Save();
  BoardManager::Instance()->Save();
  Engine::Instance().Reset();
  TweenManager::Clear();
  Restart();
  // Follows the order of SetUp: the ticker and the planting listeners are in place before the
  // board is created, so a growth that resumes with the board can tick and have its end heard.
  HostSession();
  ListenPlanting();
  canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  board = BoardView::Create(canvas);
  Frames(2);
  // The models were rebuilt, so the type is looked up again; oak belongs to the world before the
  // restart and is not used from here on.
  Tree& again = Type(0);
  ASSERT_TRUE(again.Plantting());
  EXPECT_TRUE(TreeView(0, 0).IsGrown());
  EXPECT_TRUE(TreeView(1, 2).GetPlantWaitting()->Owner().ActiveSelf()) << "still growing";
  EXPECT_EQ(board->GrownTreeCount(), 1);
  // With the 2 seconds before the restart this makes about 5.5 of the six, so the tree is still
  // growing. One more second passes the stored end, whereas a countdown started afresh would still
  // have about 1.5 seconds to run and fail the next check.
  Seconds(3.5);
  EXPECT_EQ(again.Seed(), 1) << "the stored end is kept, not restarted";
  Seconds(1);
  EXPECT_EQ(again.Seed(), 2);
  EXPECT_TRUE(TreeView(1, 2).IsGrown());
  EXPECT_EQ(board->GrownTreeCount(), 2);
}

TEST_F(PlantTreeViewTest, ProductionOfAFrameIsOneBalanceChangeAndShowsOnScreenOnly) {
  // Every slot of the two open floors grown: eight trees producing once a second each.
  Type(0).Plant();
  for (int floor = 0; floor < 2; ++floor)
    for (int slot = 0; slot < 4; ++slot) {
      BoardItemSlot& model = BoardManager::Instance()->BoardItems()[floor]->Slots()[slot];
      // The tree goes straight into the model and the view is then initialised from it, so all
      // eight are grown at once without a planting or a countdown.
      model.AddTree(std::make_shared<PlantTree>(&Type(0), Type(0).Seed()));
      SlotView(floor, slot).Init(&model);
    }
  int frameCredits = 0, worstFrame = 0;
  GameEvents::AddListener(EventName::On_Coin_Changed, Callback<double>(this, [&](double) { ++frameCredits; }));
  const double coins = Coins();
  size_t numbers = 0;
  // These 120 frames are two seconds, enough for each tree to produce. The event count starts
  // again every frame, so the worst frame shows whether productions that fall together are
  // credited as one change.
  for (int frame = 0; frame < 120; ++frame) {
    frameCredits = 0;
    Frames(1);
    worstFrame = std::max(worstFrame, frameCredits);
    numbers = std::max(numbers, NumbersInFlight());
  }
  EXPECT_EQ(worstFrame, 1) << "one balance change a frame for the whole board";
  EXPECT_GT(Coins(), coins);
  EXPECT_GE(numbers, 1u) << "trees on screen show their productions";

  // Scrolled far away (the floors now out of view), the trees still produce but show nothing.
  for (int i = 0; i < 10; ++i) BoardManager::Instance()->CreateNewBoardItem();
  board->GetScrollRect()->SetVerticalNormalizedPosition(1);
  Seconds(1.5);  // numbers in flight run out
  // Stops the test if floor 0 is still in view, because the checks for missing numbers below would
  // then mean nothing.
  ASSERT_EQ(board->FloorView(0), nullptr) << "the lowest floor has no view up here";
  const double away = Coins();
  Seconds(2);
  EXPECT_GT(Coins(), away);
  EXPECT_EQ(NumbersInFlight(), 0u);
  EXPECT_EQ(ObjectPoolManager::Instance()->GetPool(ObjectPoolManager::Bubble)->ActiveCount(), 0u);
}

TEST_F(PlantTreeViewTest, GoldRainTapsEveryTreeTenTimesASecondWithinTheFramesCredit) {
  PlantGrown(Type(0), 0, 0);
  PlantGrown(Type(0), 0, 1);
  auto credits = CountCoinCredits();
  const double oxygen = LevelManager::Instance()->CurrentLevel().CurrentOxigen();
  board->StartAutoTapOptimize();
  EXPECT_TRUE(board->AutoTapRunning());
  int worstFrame = 0;
  for (int frame = 0; frame < 60; ++frame) {
    // The counter runs on through the whole second, so a frame's own share is the difference
    // across it.
    const int before = *credits;
    Frames(1);
    worstFrame = std::max(worstFrame, *credits - before);
  }
  board->StopAutoTapOptimize();
  // Ten or eleven ticks and the two trees' own productions, never more than one balance change a frame.
  EXPECT_GE(*credits, 10);
  // Eleven ticks and one production from each of the two trees make 13. A production in the same
  // frame as a tick shares its balance change, which is why the count can be lower.
  EXPECT_LE(*credits, 13);
  EXPECT_EQ(worstFrame, 1);
  EXPECT_GT(LevelManager::Instance()->CurrentLevel().CurrentOxigen(), oxygen);
  EXPECT_FALSE(TreeView(0, 0).isAutoTap);
  *credits = 0;
  Seconds(1.0);
  EXPECT_LE(*credits, 2) << "stopped: the trees' own productions only";
}

TEST_F(PlantTreeViewTest, FastTapsAddToTheirTreesFreshNumberInsteadOfPilingUp) {
  LevelManager::Instance()->GetLevelData().JumpToLevel(40);  // room on the meter
  PlantGrown(Type(0), 0, 0);
  Frames(1);
  // Taken after a frame, so a number the tree already shows is not blamed on the taps. No frame
  // runs during the taps, so no number can expire and the unsigned difference below cannot wrap.
  const size_t before = NumbersInFlight();
  for (int tap = 0; tap < 8; ++tap) TreeView(0, 0).OnTap({540, 500});
  // One number, and one more when critical draws came among them (they show on their own).
  EXPECT_LE(NumbersInFlight() - before, 2u) << "eight taps in a moment do not pile up eight numbers";
}

TEST_F(PlantTreeViewTest, ANumberTakesInOnlyFreshProductionsOfItsOwnKindAndTree) {
  GameObject* object = ObjectPoolManager::Instance()->Spawn(ObjectPoolManager::Oxigen, {540, 900});
  ASSERT_NE(object, nullptr);
  OxigenView& number = *object->GetComponent<OxigenView>();
  // Both hold 0 on purpose: the number tells its source by address, not by value, so the two still
  // count as different trees.
  const int tree = 0, otherTree = 0;
  number.Init(10, false, &tree);
  EXPECT_TRUE(number.Merge(5, false, &tree));
  EXPECT_DOUBLE_EQ(number.Amount(), 15);
  EXPECT_EQ(number.oxigenText->Text(), "+15");
  EXPECT_FALSE(number.Merge(5, true, &tree)) << "a critical shows on its own";
  EXPECT_FALSE(number.Merge(5, false, &otherTree)) << "another tree's production";
  EXPECT_FALSE(number.Merge(5, false, nullptr));
  Seconds(OxigenView::MergeSeconds + 0.05);
  EXPECT_FALSE(number.Merge(5, false, &tree)) << "risen clear: a new number reads apart from it";
  // The amount is still the 10 + 5 of the one accepted merge, so a refused merge leaves the number
  // untouched.
  EXPECT_DOUBLE_EQ(number.Amount(), 15);
}

TEST_F(PlantTreeViewTest, NumbersMoveWithTheBoardAndRiseInsideIt) {
  ObjectPoolManager& pools = *ObjectPoolManager::Instance();
  const Rect clip = board->mScrollTransform->GetComponent<Mask>()->ClipRect();
  GameObject* number = pools.Spawn(ObjectPoolManager::Oxigen, clip.Center());
  ASSERT_NE(number, nullptr);
  number->GetComponent<OxigenView>()->Init(12, false);
  const float before = number->Transform().Position().y;
  RectTransform& scrolled = board->mContent->Transform();
  // Shifts the scrolled content by hand, with no frame in between. The number's position changes
  // by the same 300, so it hangs on the content and not on the fixed canvas.
  scrolled.SetAnchoredPosition(scrolled.AnchoredPosition() + Vec2{0, -300});
  EXPECT_NEAR(number->Transform().Position().y, before - 300, 0.5f) << "scrolled with the board";

  // A number that would rise out of the board's top starts low enough to stay inside it.
  GameObject* high = pools.Spawn(ObjectPoolManager::Oxigen, {clip.Center().x, clip.Max().y - 10});
  ASSERT_NE(high, nullptr);
  high->GetComponent<OxigenView>()->Init(12, true);
  Seconds(1.25);  // near the top of its rise
  const RectTransform& t = high->Transform();
  // The top edge lies half the enlarged height above the centre: a number 40 high grows to 60 at
  // 1.5 times and reaches 30 up. Spawned only 10 below the board's top, it stays inside only if
  // its start was lowered.
  EXPECT_LE(t.Position().y + t.Size().y * 1.5f / 2, clip.Max().y) << "a critical number at its largest";
}

}  // namespace
