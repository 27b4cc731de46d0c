// What the player earned or bought survives a kill at any moment: a purchase, an unlock, a
// planting and a level-up are committed in the frame after they happen, the autosave commits the
// balances with the records they paid for, and a bonus owed at a level-up is paid at the next
// start when its coins never landed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "../core/LogCapture.h"
#include "core/SavePoint.h"

#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "board/PlantTree.h"
#include "core/GameController.h"
#include "economy/LevelData.h"
#include "economy/LevelManager.h"
#include "economy/OwedRewards.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "platform/scene/Engine.h"
#include "platform/time/Clock.h"
#include "session/Bootstrap.h"
#include "session/CrashablePreferences.h"
#include "session/GameScene.h"

namespace {

class SavePointTest : public ::testing::Test {
 public:
  void SetUp() override {
    Engine::Instance().Reset();
    Install(std::make_unique<CrashablePreferences>());
    Clock::SetInstance(std::make_unique<ManualClock>(DateTime::FromCivil(2026, 6, 1, 12, 0, 0)));
    Start();
  }
  void TearDown() override {
    Engine::Instance().Reset();
    Clock::SetInstance(nullptr);
  }

  void Install(std::unique_ptr<CrashablePreferences> next) {
    store = next.get();
    Preferences::SetInstance(std::move(next));
  }
  void Start() {
    GameScene::Build();
    wallet = GameController::Instance();
    ASSERT_NE(wallet, nullptr);
  }
  // The process ends without saving; the next start finds what was committed.
  void CrashAndRestart() {
    Engine::Instance().Reset();
    Install(store->AfterCrash());
    Start();
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Instance().Step(1.0f / 60);
  }
  Tree& Oak() { return *TreeManager::Instance()->Trees().front(); }
  Level& CurrentLevel() { return LevelManager::Instance()->CurrentLevel(); }

  CrashablePreferences* store = nullptr;
  GameController* wallet = nullptr;
};

TEST_F(SavePointTest, APurchaseSurvivesACrashInTheFrameAfterIt) {
  struct Case {
    const char* name;
    std::function<double(SavePointTest&)> buy;  // returns what it cost
    std::function<void(SavePointTest&)> check;  // after the restart
  };
  const Case cases[] = {
      {"planting",
       [](SavePointTest& t) {
         const double price = t.Oak().PlantCost();
         EXPECT_TRUE(t.Oak().StartPlanting());
         BoardManager::Instance()->BoardItems()[0]->Slots()[0].AddTree(std::make_shared<PlantTree>(&t.Oak(), 1));
         return price;
       },
       [](SavePointTest&) { EXPECT_FALSE(BoardManager::Instance()->BoardItems()[0]->Slots()[0].Looked()); }},
      {"growth end",
       [](SavePointTest& t) {
         const double price = t.Oak().PlantCost();
         t.Oak().StartPlanting();
         BoardManager::Instance()->BoardItems()[0]->Slots()[0].AddTree(std::make_shared<PlantTree>(&t.Oak(), 1));
         Frames(1);
         t.Oak().Plant();
         return price;
       },
       [](SavePointTest& t) { EXPECT_EQ(t.Oak().Seed(), 1); }},
      {"tree upgrade",
       [](SavePointTest& t) {
         t.Oak().upgrader.seed = 1;
         t.Oak().upgrader.CurrentLevel(5);
         return t.Oak().Upgrade(3);
       },
       [](SavePointTest& t) { EXPECT_EQ(t.Oak().CurrentLevel(), 8); }},
      {"floor unlock",
       [](SavePointTest&) {
         LevelManager::Instance()->GetLevelData().JumpToLevel(20);
         BoardItem& floor = *BoardManager::Instance()->BoardItems()[2];
         const double price = floor.UnlockedCost();
         floor.UnlockedItem();
         return price;
       },
       [](SavePointTest&) { EXPECT_TRUE(BoardManager::Instance()->BoardItems()[2]->UnLocked()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Instance().Reset();
    Install(std::make_unique<CrashablePreferences>());
    Start();
    Frames(1);
    wallet->AddCoin(1e9);
    const double cost = c.buy(*this);
    Frames(1);
    CrashAndRestart();
    c.check(*this);
    EXPECT_DOUBLE_EQ(wallet->GetCoin(), 1e9 - cost);
  }
}

TEST_F(SavePointTest, ALevelUpAndItsBonusSurviveACrashBeforeTheBonusLands) {
  Frames(1);
  CurrentLevel().AdditiveOxigen(500);
  ASSERT_NE(LevelManager::Instance()->NextLevel(), nullptr);
  const double bonus = CurrentLevel().MaxOxigen();
  Frames(1);
  CrashAndRestart();
  EXPECT_EQ(CurrentLevel().Index(), 2);
  EXPECT_DOUBLE_EQ(wallet->GetCoin(), bonus);
  EXPECT_FALSE(OwedRewards::Instance()->IsOwed(LevelData::LevelUpBonusKey(2)));
  // Paid once: the next start owes nothing more.
  CrashAndRestart();
  EXPECT_DOUBLE_EQ(wallet->GetCoin(), bonus);
}

TEST_F(SavePointTest, TheAutosaveCommitsTheBalancesWithWhatTheyBought) {
  Frames(1);
  wallet->AddCoin(1e9);
  Oak().upgrader.seed = 1;
  Oak().upgrader.CurrentLevel(5);
  // Bought without a save point of its own (as a crash in its own frame would leave it).
  const double cost = Oak().upgrader.Upgrade(2);
  ASSERT_GT(cost, 0);
  Engine::Instance().Step(10.1f);
  Frames(2);
  CrashAndRestart();
  EXPECT_EQ(Oak().CurrentLevel(), 7);
  EXPECT_DOUBLE_EQ(wallet->GetCoin(), 1e9 - cost);
}

// A save point's commit runs on a worker while the frames go on. A kill before it ends finds the
// moment before the purchase, whole; the quit's save waits for it and commits the rest.
TEST_F(SavePointTest, ASavePointCommitsOffTheFrameAndAKillMeanwhileFindsTheMomentBefore) {
  Frames(1);
  wallet->AddCoin(1e9);
  LevelManager::Instance()->GetLevelData().JumpToLevel(20);
  Bootstrap::Instance()->SaveGame();
  ASSERT_EQ(store->CommittedDurability(), Preferences::Durability::Full);

  store->HoldCommits();
  BoardItem& floor = *BoardManager::Instance()->BoardItems()[2];
  const double price = floor.UnlockedCost();
  floor.UnlockedItem();
  Frames(1);
  store->WaitForHeldCommit();
  Frames(3);  // the frames do not wait for the commit
  auto killed = store->AfterCrash();

  store->ReleaseCommits();
  ASSERT_TRUE(Bootstrap::Instance()->WaitForBackgroundSave());
  EXPECT_EQ(store->CommittedDurability(), Preferences::Durability::Full) << "a purchase is committed durably";
  wallet->AddCoin(5);  // after the save point, committed by the quit
  Bootstrap::Instance()->SaveGame();
  auto quit = store->AfterCrash();

  Engine::Instance().Reset();
  Install(std::move(killed));
  Start();
  EXPECT_FALSE(BoardManager::Instance()->BoardItems()[2]->UnLocked());
  EXPECT_DOUBLE_EQ(wallet->GetCoin(), 1e9);
  EXPECT_EQ(BoardManager::Instance()->CurrentBoardCount(), 5) << "the unlock's new floor comes with the unlock";

  Engine::Instance().Reset();
  Install(std::move(quit));
  Start();
  EXPECT_TRUE(BoardManager::Instance()->BoardItems()[2]->UnLocked());
  EXPECT_DOUBLE_EQ(wallet->GetCoin(), 1e9 - price + 5);
  EXPECT_EQ(BoardManager::Instance()->CurrentBoardCount(), 6);
}

TEST_F(SavePointTest, TheAutosaveCommitsLightlyOnTheWorkerAndASavePointPendingMakesItDurable) {
  Frames(1);
  wallet->AddCoin(1e9);
  store->HoldCommits();
  Engine::Instance().Step(10.1f);  // the autosave asks for a light commit
  store->WaitForHeldCommit();
  // While it is held, a planting asks for a save point: served by the same or the next commit.
  ASSERT_TRUE(Oak().StartPlanting());
  Frames(2);
  store->ReleaseCommits();
  ASSERT_TRUE(Bootstrap::Instance()->WaitForBackgroundSave());
  EXPECT_EQ(store->CommittedDurability(), Preferences::Durability::Full);
  const double coins = wallet->GetCoin();
  CrashAndRestart();
  EXPECT_TRUE(Oak().Plantting());
  EXPECT_DOUBLE_EQ(wallet->GetCoin(), coins);
}

}  // namespace

namespace {

TEST_F(SavePointTest, ASavePointWritesOneLogLineNamingItsFirstChangeAndFlushesTheLog) {
  const std::string path = ::testing::TempDir() + "oxygrove-savepoint-" + std::to_string(::getpid()) + ".log";
  std::filesystem::remove(path);
  ASSERT_TRUE(Log::OpenFile(path));
  LogCapture log;
  SavePoint::Request("a tree upgrade");
  SavePoint::Request("a floor unlock");  // the same frame: one save
  Frames(2);
  EXPECT_EQ(log.CountStartingWith("Saved the game"), 1);
  EXPECT_TRUE(log.Contains("Saved the game: a tree upgrade"));
  // Written out already, as a killed game would leave it (info lines are buffered otherwise).
  std::ifstream file(path);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Saved the game: a tree upgrade"), std::string::npos) << text;
  Log::Close();
  std::filesystem::remove(path);
}

}  // namespace
