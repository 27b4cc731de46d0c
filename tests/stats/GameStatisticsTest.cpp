/*
 * Feeds the statistics through the event bus, the coin balance and direct calls, then checks the
 * counts and what a restart reads back from the store. Damaged records are written straight into
 * the store, so the loading path is tested without the writing path.
 */
#include "stats/GameStatistics.h"

#include <gtest/gtest.h>

#include "economy/EconomyTestWorld.h"

namespace {

class GameStatisticsTest : public EconomyTestWorld {};

TEST_F(GameStatisticsTest, TheGamesEventsAreCountedAndKeptThroughARestart) {
  auto statistics = std::make_unique<GameStatistics>(session->Events(), Coins());
  EventBus& events = session->Events();
  controller->AddCoin(500);
  controller->SpendCoin(200);  // spending is not earning back
  controller->AddCoin(50);
  for (int tap = 0; tap < 3; ++tap) events.Dispatch(EventName::On_Tree_Tapped);
  events.Dispatch(EventName::On_Start_Plant_Waitting, std::string("oak"));
  events.Dispatch(EventName::On_Start_Plant_Waitting, std::string("pine"));
  events.Dispatch(EventName::SellTree, std::string("oak"));
  events.Dispatch(EventName::On_Booster_Fired);
  events.Dispatch(EventName::On_Spin_Finished);
  statistics->AddPlayTime(90);
  statistics->AddPlayTime(-5);  // a clock going back adds nothing
  statistics->ObserveProduction(40);
  statistics->ObserveProduction(25);  // the best stays

  const GameStatistics::Counts& counts = statistics->Get();
  // 500 + 50 are counted; the 200 spent in between neither lowers the sum nor adds to it.
  EXPECT_DOUBLE_EQ(counts.coinsEarned, 550);
  EXPECT_EQ(counts.taps, 3);
  EXPECT_EQ(counts.treesPlanted, 2);
  EXPECT_EQ(counts.treesSold, 1);
  EXPECT_EQ(counts.boostersFired, 1);
  EXPECT_EQ(counts.spins, 1);
  EXPECT_DOUBLE_EQ(counts.secondsPlayed, 90);
  EXPECT_DOUBLE_EQ(counts.bestProductionPerSecond, 40);
  // Planting must have set the time; its value depends on the clock, so only zero is ruled out.
  EXPECT_NE(counts.firstPlantedTicks, 0);

  statistics->Write();
  // Comparing the whole JSON covers each member it holds, without naming them here.
  const nlohmann::json written = statistics->ToJson();
  statistics.reset();
  Restart();
  EXPECT_EQ(session->Statistics().ToJson(), written);
}

TEST_F(GameStatisticsTest, ADamagedRecordCountsFromZeroAndABadMemberCostsOnlyItself) {
  prefs->SetString(GameStatistics::Key, "{not json");
  Restart();
  EXPECT_EQ(session->Statistics().Get().taps, 0);

  // This text parses, so members are judged one by one: the word and the negative count fall back
  // to 0, while 12 and the huge but finite 1e300 are kept.
  prefs->SetString(GameStatistics::Key, R"({"taps": 12, "spins": "many", "treesSold": -4, "coinsEarned": 1e300})");
  Restart();
  const GameStatistics::Counts& counts = session->Statistics().Get();
  EXPECT_EQ(counts.taps, 12);
  EXPECT_EQ(counts.spins, 0);
  EXPECT_EQ(counts.treesSold, 0);
  EXPECT_DOUBLE_EQ(counts.coinsEarned, 1e300);
}

}  // namespace
