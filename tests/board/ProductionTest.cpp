/*
 * Checks that the board's trees yield at the right times and in the right amounts.
 * ProductionSchedule is tested alone first: it holds a deadline for each slot, calls back for the
 * slots that are due and sets them one second on. Production is then run over a filled board by
 * calling CreditBoard once a frame with a rising time. That call takes in new slots, gathers the
 * frame's yield into one balance change and tells an observer about the floors it shows. Auto tap
 * runs through the same call, between StartAutoTap and StopAutoTap.
 */
#include "board/Production.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "board/ProductionSchedule.h"
#include "economy/EconomyTestWorld.h"
#include "economy/LevelManager.h"

namespace {

TEST(ProductionScheduleTest, EverySlotIsDueOncePerPeriodInDeadlineOrderWithoutDrift) {
  ProductionSchedule schedule;
  schedule.Add(0, 0, 0.75);
  schedule.Add(0, 1, 0.25);
  schedule.Add(3, 2, 0.5);
  std::vector<std::pair<int, int>> order;
  // At 0.6 the deadlines 0.25 and 0.5 have passed and 0.75 has not. The callbacks come by
  // deadline, not in the order the slots were added.
  schedule.RunDue(0.6, [&](int floor, int slot) { order.emplace_back(floor, slot); });
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 1}, {3, 2}}));
  // The two slots that ran are next due at 1.25 and 1.5, so the slot still waiting at 0.75 comes
  // first.
  EXPECT_DOUBLE_EQ(schedule.NextDeadline(), 0.75);

  // Ten seconds in steps of a frame: ten productions per slot, whatever the phase.
  std::map<std::pair<int, int>, int> count;
  for (int frame = 1; frame <= 600; ++frame)
    schedule.RunDue(0.6 + frame / 60.0, [&](int floor, int slot) { ++count[{floor, slot}]; });
  // The frames run from 0.6 to 10.6. This slot is due at 0.75, 1.75 and so on up to 9.75, which
  // makes ten; a deadline counted from the late frame instead of from the old deadline would
  // drift.
  EXPECT_EQ(count[std::make_pair(0, 0)], 10);
  EXPECT_EQ(count[std::make_pair(0, 1)], 10);
  EXPECT_EQ(count[std::make_pair(3, 2)], 10);

  // A long frame owes one production per period missed.
  int late = 0;
  // From 10.6 to 13.6 is three periods for each of three slots, so this one call makes nine
  // callbacks.
  schedule.RunDue(0.6 + 10 + 3.0, [&](int, int) { ++late; });
  EXPECT_EQ(late, 9);
}

TEST(ProductionScheduleTest, SlotsAddedAtOnceComeDueInTheOrderOfSlotsAddedOneByOne) {
  // Spreads the first deadlines over the period from 0 up to, but not including, 1. Floor 1, slot
  // 2 gives (7 + 26) % 97 = 33, so 33/97. There are 200 slots for 97 possible values, so some
  // deadlines coincide.
  auto deadline = [](int floor, int slot) { return ((floor * 7 + slot * 13) % 97) / 97.0; };
  ProductionSchedule oneByOne, atOnce;
  for (int floor = 0; floor < 50; ++floor)
    for (int slot = 0; slot < 4; ++slot) oneByOne.Add(floor, slot, deadline(floor, slot));
  // The end floor is not included: 0 to 20 and 20 to 50 together make 50 floors without a repeat.
  // The second call also adds to a schedule that already holds slots.
  atOnce.AddFloors(0, 20, 4, deadline);
  atOnce.AddFloors(20, 50, 4, deadline);
  ASSERT_EQ(atOnce.Size(), oneByOne.Size());
  std::vector<std::pair<int, int>> expected, got;
  // Three seconds of frames, so the order is also compared after slots have been set to their next
  // deadlines.
  for (int frame = 1; frame <= 180; ++frame) {
    oneByOne.RunDue(frame / 60.0, [&](int floor, int slot) { expected.emplace_back(floor, slot); });
    atOnce.RunDue(frame / 60.0, [&](int floor, int slot) { got.emplace_back(floor, slot); });
  }
  // Slots of the same deadline may come in either order; the deadlines come in the same order.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(deadline(got[i].first, got[i].second), deadline(expected[i].first, expected[i].second)) << i;
}

class ProductionTest : public EconomyTestWorld {
 protected:
  void SetUp() override {
    EconomyTestWorld::SetUp();
    session->CreateTreeCatalogue();
    LevelManager::Instance()->GetLevelData().JumpToLevel(60);  // room on the meter
    oak = TreeManager::Instance()->Trees()[0];
    oak->Plant();
    // Counts balance changes, not productions, so a frame that gathers many productions should add
    // just one.
    session->Events().AddListener(EventName::On_Coin_Changed, Callback<double>(this, [this](double) { ++credits; }));
  }
  BoardManager& Board() { return *BoardManager::Instance(); }
  // Fills the slots of locked floors too, and replaces any tree already there. The trees have the
  // type's current generation, so they are grown and yield from the start.
  void PlantEverySlot(int floors) {
    while (Board().CurrentBoardCount() < floors) Board().CreateNewBoardItem();
    for (const auto& floor : Board().BoardItems())
      for (BoardItemSlot& slot : floor->Slots()) slot.AddTree(std::make_shared<PlantTree>(oak, oak->Seed()));
  }

  // Shows the lowest floor only and counts what it is told.
  struct LowestFloorOnScreen : Production::Observer {
    bool Shows(int floor) const override { return floor == 0; }
    // Counts what it is told without looking at Shows(). A report for a floor that is not shown
    // would therefore appear as a second entry in the map.
    void Produced(int floor, int, SpecialNumber) override { produced[floor]++; }
    void AutoTapped(int floor, int, SpecialNumber) override { tapped[floor]++; }
    std::map<int, int> produced, tapped;
  };

  Tree* oak = nullptr;
  int credits = 0;
};

TEST_F(ProductionTest, TheWholeBoardProducesOnceASecondInOneCreditAFrame) {
  PlantEverySlot(50);
  Board().BoardItems()[7]->Slots()[1].RemoveTree();  // an empty slot yields nothing
  LowestFloorOnScreen screen;
  Production& production = session->Productions();
  const double coins = Coins();
  const double oxygen = LevelManager::Instance()->CurrentLevel().CurrentOxigen();
  int worst = 0;
  for (int frame = 1; frame <= 60 * 3; ++frame) {
    credits = 0;
    production.CreditBoard(Board(), frame / 60.0, &screen);
    // Keeps the highest count of any one frame, since a total over the run could hide a frame with
    // two changes.
    worst = std::max(worst, credits);
  }
  EXPECT_EQ(worst, 1) << "one balance change a frame";
  // The emptied slot keeps its deadline: 50 floors of 4 slots are 200, though only 199 of them
  // hold a tree.
  EXPECT_EQ(production.Schedule().Size(), 200u) << "one deadline per slot";
  EXPECT_EQ(screen.produced[0], 4 * 3) << "the floor on screen hears of each of its productions";
  EXPECT_EQ(screen.produced.size(), 1u) << "floors off screen show nothing";
  const double perTree = oak->GetCurrentEffectiveDps(oak->CurrentLevel(), oak->Seed());
  // A lower bound only, because critical draws yield double. The factor 0.999 leaves room for
  // rounding in the sum.
  EXPECT_GE(Coins() - coins, 199 * 3 * perTree * 0.999);
  EXPECT_DOUBLE_EQ(LevelManager::Instance()->CurrentLevel().CurrentOxigen() - oxygen, Coins() - coins)
      << "oxygen and coins by the same amount";
}

TEST_F(ProductionTest, AutoTapTicksTenTimesASecondOverEveryGrownTree) {
  PlantEverySlot(20);
  LowestFloorOnScreen screen;
  Production& production = session->Productions();
  production.CreditBoard(Board(), 0, &screen);  // schedules the board's slots
  production.StartAutoTap(0);
  EXPECT_TRUE(production.AutoTapping());
  // Clears what was heard during the scheduling call, so only the next 60 frames count.
  screen = {};
  for (int frame = 1; frame <= 60; ++frame) production.CreditBoard(Board(), frame / 60.0, &screen);
  // Four trees and ten ticks make 40 taps; the tolerance of 4 is one tick more or less.
  EXPECT_NEAR(screen.tapped[0], 4 * 10, 4) << "ten ticks a second over the floor on screen";
  EXPECT_EQ(screen.tapped.size(), 1u);
  production.StopAutoTap();
  screen = {};
  for (int frame = 61; frame <= 120; ++frame) production.CreditBoard(Board(), frame / 60.0, &screen);
  EXPECT_TRUE(screen.tapped.empty()) << "stopped";
}

// Every floor on screen, counting the taps each frame hears of.
struct EveryFloorOnScreen : Production::Observer {
  bool Shows(int) const override { return true; }
  void Produced(int, int, SpecialNumber) override {}
  void AutoTapped(int floor, int, SpecialNumber) override {
    // Counted by floor so the test can see that no floor is left out or tapped twice in a tick.
    ++tapped[floor];
    ++inFrame;
  }
  std::map<int, int> tapped;
  int inFrame = 0;
};

TEST_F(ProductionTest, AnAutoTapTickSweepsTheBoardOverItsIntervalEveryTreeOnce) {
  PlantEverySlot(60);
  Production& production = session->Productions();
  struct Case {
    const char* what;
    double frameSeconds;
    // The share of the interval that one frame covers, applied to 240 trees: a sixtieth of a
    // second is a sixth of 0.1, so 40 trees, and a thirtieth is a third, so 80.
    int mostTapsInAFrame;  // 240 trees
  };
  const Case cases[] = {
      {"a sixth of the board a frame at 60 frames a second", 1 / 60.0, 40},
      {"a third a frame at 30 frames a second", 1 / 30.0, 80},
      {"whole in a frame as long as the interval", 0.1, 240},
      {"the rest of a tick first when the next begins before its sweep ends", 0.07, 240},
      {"whole, and the late tick's rhythm kept, in a longer frame", 0.25, 240},
  };
  // Carried on from case to case, because all of them use one Production and its time must not run
  // backwards.
  double now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Catches up the productions due since the last case before auto tap starts. A null observer
    // is allowed and simply hears nothing.
    production.CreditBoard(Board(), now, nullptr);
    production.StartAutoTap(now);
    EveryFloorOnScreen screen;
    int most = 0;
    // Rounded rather than cut off, so a quotient just under a whole number does not lose a frame.
    // Frames of 0.07 seconds give 29, which end at 2.03 seconds.
    const int frames = static_cast<int>(std::lround(2.0 / c.frameSeconds));
    for (int frame = 1; frame <= frames; ++frame) {
      screen.inFrame = 0;
      production.CreditBoard(Board(), now + frame * c.frameSeconds, &screen);
      // The first tick, due at the start, catches up the frame it began in.
      if (frame * c.frameSeconds > Production::AutoTapInterval + 1e-9) most = std::max(most, screen.inFrame);
    }
    // Stopping begins no new tick, but a sweep already under way still reaches its remaining trees
    // in the frames that follow.
    production.StopAutoTap();
    // The last tick's sweep ends within its interval.
    for (int frame = 1; frame <= 10; ++frame) production.CreditBoard(Board(), now + 2 + frame / 60.0, &screen);
    // Moves past the two seconds of the case and the ten frames after them.
    now += 3;
    EXPECT_LE(most, c.mostTapsInAFrame);
    // Two seconds: twenty ticks (or the one at two seconds too); a longer frame yields one a frame.
    const int ticks = screen.tapped[0] / 4;
    if (c.frameSeconds <= Production::AutoTapInterval) {
      EXPECT_GE(ticks, 20);
      EXPECT_LE(ticks, 21);
    } else {
      // Frames of 0.25 seconds make 8 frames and 8 ticks, not the 20 that two seconds would
      // otherwise give.
      EXPECT_EQ(ticks, frames);
    }
    ASSERT_EQ(screen.tapped.size(), 60u);
    for (const auto& [floor, taps] : screen.tapped)
      EXPECT_EQ(taps, 4 * ticks) << "every tree once a tick: floor " << floor;
  }
}

TEST_F(ProductionTest, GrowingTreesAndNewFloorsJoinTheSchedule) {
  PlantEverySlot(2);
  Production& production = session->Productions();
  production.CreditBoard(Board(), 0, nullptr);
  // Uses the board's real floor count, because the board may already have more floors than the two
  // asked for.
  const size_t slots = 4 * static_cast<size_t>(Board().CurrentBoardCount());
  EXPECT_EQ(production.Schedule().Size(), slots);
  Board().CreateNewBoardItem();
  // A new floor's slots enter the schedule at the next CreditBoard, not when the floor is created.
  production.CreditBoard(Board(), 0.01, nullptr);
  EXPECT_EQ(production.Schedule().Size(), slots + 4);

  // A type that is planting: its pending generation grows and yields nothing yet.
  for (const auto& floor : Board().BoardItems())
    for (BoardItemSlot& slot : floor->Slots()) slot.RemoveTree();
  oak->Plantting(true);
  // One generation ahead of a type that is marked as planting, which is what makes this tree count
  // as growing.
  Board().BoardItems()[0]->Slots()[0].AddTree(std::make_shared<PlantTree>(oak, oak->Seed() + 1));
  ASSERT_TRUE(Board().BoardItems()[0]->Slots()[0].GetPlantTree()->Planting());
  credits = 0;
  for (int frame = 1; frame <= 120; ++frame) production.CreditBoard(Board(), frame / 60.0, nullptr);
  // In two seconds the slots come due more than once, yet no balance change is sent, not even one
  // of zero.
  EXPECT_EQ(credits, 0);
}

}  // namespace
