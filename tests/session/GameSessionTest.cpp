// The game session owns the game's state: its parts are reached while it lives and are gone with
// it; nothing is bought for free without a wallet; one production is one credit.
#include "session/GameSession.h"

#include <gtest/gtest.h>

#include "../core/LogCapture.h"
#include "board/BoardItem.h"
#include "board/BoardManager.h"
#include "board/PlantManager.h"
#include "board/PlantTree.h"
#include "board/Production.h"
#include "board/view/BoardHooks.h"
#include "core/Excute.h"
#include "economy/EconomyTestWorld.h"
#include "economy/Tree.h"
#include "platform/automation/StateDump.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "session/GameScene.h"
#include "session/SessionInstance.h"

namespace {

class GameSessionTest : public EconomyTestWorld {
 protected:
  Tree& Type(int index) { return *TreeManager::Instance()->Trees()[index]; }
};

TEST_F(GameSessionTest, TheDesignsInstancesAreTheRunningSessionsParts) {
  session->CreateTreeCatalogue();
  EXPECT_EQ(GameController::Instance(), &session->Wallet());
  EXPECT_EQ(Excute::Instance(), &session->Ticker());
  EXPECT_EQ(TreeManager::Instance(), session->Trees());
  EXPECT_EQ(PlantManager::Instance(), &session->Planting());
  // This check has to stay ahead of the next one: the lookups there make the board, and
  // HasInstance() would then be true.
  EXPECT_FALSE(BoardManager::HasInstance()) << "the board is made on first use";
  EXPECT_EQ(BoardManager::Instance(), &session->Board());
  EXPECT_TRUE(BoardManager::HasInstance());
  EXPECT_EQ(&IAnalyticsSink::Instance(), &analytics);
  EXPECT_TRUE(StateDump::IsRegistered("coins"));

  session.reset();
  EXPECT_EQ(GameSession::Current(), nullptr);
  // Without a session even BoardManager::Instance() gives null, although inside one it makes the
  // board on demand.
  for (bool gone :
       {GameController::Instance() == nullptr, Excute::Instance() == nullptr, TreeManager::Instance() == nullptr,
        BoardManager::Instance() == nullptr, LevelManager::Instance() == nullptr, PlantManager::Instance() == nullptr})
    EXPECT_TRUE(gone);
  EXPECT_FALSE(StateDump::IsRegistered("coins")) << "the dump forgets a dropped game";
  EXPECT_FALSE(StateDump::IsRegistered("board"));
}

TEST_F(GameSessionTest, TheScreensTablesLiveAndDieWithTheSession) {
  BoardHooks::Get().isMoveMode = [] { return true; };
  EXPECT_TRUE(BoardHooks::Get().isMoveMode());
  Restart();
  // The default hook answers false, so a true here would mean that the table set before the
  // restart had outlived its game.
  EXPECT_FALSE(BoardHooks::Get().isMoveMode()) << "a new game starts from the defaults";
  session.reset();
  // Setting a hook with no session must be harmless: the assignment is accepted, and the next
  // Get() still answers with the defaults.
  BoardHooks::Get().isMoveMode = [] { return true; };
  EXPECT_FALSE(BoardHooks::Get().isMoveMode()) << "outside a game nothing is kept";
}

// A scene singleton that reads a model when it goes, as views do.
class FloorWatcher : public Component, public SessionInstance<FloorWatcher> {
 public:
  // Static because it is read after the component is destroyed. It stays -1 if OnDestroy never
  // ran, and is -1 too if the board was already gone by then.
  static inline int floorsSeenAtTheEnd = -1;

 protected:
  void Awake() override { BindInstance(this); }
  void OnDestroy() override {
    // The board is read before the watcher unbinds itself. The null check turns a wrong teardown
    // order into a failed expectation instead of a crash.
    floorsSeenAtTheEnd = BoardManager::Instance() ? BoardManager::Instance()->CurrentBoardCount() : -1;
    UnbindInstance(this);
  }
};

TEST_F(GameSessionTest, TheScenesViewsGoBeforeTheSessionTheyShow) {
  // The fixture's own session is dropped first, because GameScene::Build brings up a game with a
  // session that belongs to the scene.
  session.reset();
  GameScene::Build();
  GameObject::Create("watcher")->AddComponent<FloorWatcher>();
  ASSERT_NE(FloorWatcher::Instance(), nullptr);
  Engine::Instance().Reset();
  EXPECT_EQ(FloorWatcher::floorsSeenAtTheEnd, 5) << "the board was still there when the view went";
  EXPECT_EQ(GameSession::Current(), nullptr) << "then the scene dropped its session";
}

TEST_F(GameSessionTest, NothingIsBoughtWithoutAWallet) {
  LogCapture log;
  // This tree is built by hand and not by the catalogue, so it has no wallet even though the
  // fixture's session has one. The last check shows that the session's balance was not charged in
  // its place.
  Tree lone;
  lone.name = "Lone";
  lone.treeAvatars.resize(5);
  lone.Wakeup();
  lone.Plant();
  // Upgrade returns the coins it charged, so 0 means refused. Plant() has already brought the tree
  // to level 1, which keeps the refusal from being put down to an unplanted tree.
  EXPECT_EQ(lone.Upgrade(3), 0) << "no wallet: no upgrade";
  EXPECT_EQ(lone.CurrentLevel(), 1);
  EXPECT_FALSE(lone.StartPlanting());
  EXPECT_FALSE(lone.Plantting());

  BoardItem floor(2);
  EXPECT_FALSE(floor.CanUnlock());
  // UnlockedItem() is called here without a result to test, so the refusal is seen from the floor
  // staying locked and from the log line.
  floor.UnlockedItem();
  EXPECT_FALSE(floor.UnLocked()) << "a floor without its board is not given away";
  EXPECT_TRUE(log.Contains("refused"));
  EXPECT_EQ(Coins(), StartCoins);
}

TEST_F(GameSessionTest, PurchasesChargeTheWalletThroughTheModels) {
  session->CreateTreeCatalogue();
  Tree& birch = Type(1);
  // Read before buying, so the expected balance rests on the price in force at the moment of
  // purchase.
  const double unlock = birch.PlantCost();
  ASSERT_GT(unlock, 0);
  EXPECT_TRUE(birch.StartPlanting());
  EXPECT_EQ(Coins(), StartCoins - unlock);
  BoardItem& floor = *BoardManager::Instance()->BoardItems()[2];
  const double price = floor.UnlockedCost();
  floor.UnlockedItem();
  EXPECT_TRUE(floor.UnLocked());
  EXPECT_EQ(Coins(), StartCoins - unlock - price);
}

TEST_F(GameSessionTest, OneProductionIsOneCreditOfCoinsAndOxygen) {
  session->CreateTreeCatalogue();
  Tree& oak = Type(0);
  oak.Plant();
  PlantTree tree(&oak, 1);
  int coinEvents = 0;
  // The listener is added after Plant() and before Credit(), so it counts just the events of the
  // one credit. A credit paid in two steps would give the right balance but a count of 2.
  session->Events().AddListener(EventName::On_Coin_Changed, Callback<double>(this, [&](double) { ++coinEvents; }));
  Level& level = LevelManager::Instance()->CurrentLevel();

  const double oxygen = level.CurrentOxigen();
  SpecialNumber produced = session->Productions().Credit(tree);
  EXPECT_GT(produced.value, 0);
  EXPECT_EQ(Coins(), StartCoins + produced.value);
  // The same amount goes in full to both balances: a production worth 3 adds 3 coins and 3 oxygen,
  // and is not split between them.
  EXPECT_EQ(level.CurrentOxigen(), oxygen + produced.value);
  EXPECT_EQ(coinEvents, 1);
}

}  // namespace
