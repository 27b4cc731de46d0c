/*
 * Builds and tears down the models of one game in a fixed order. The constructor makes those that
 * need at most the wallet and the event bus; the catalogues follow through their Create calls, and
 * the level, board, productions and wheel are made when first asked for. Later models are handed
 * references to earlier ones, so both the making and the release depend on that order.
 */
#include "session/GameSession.h"

#include "artifacts/ArtifactManager.h"
#include "board/BoardManager.h"
#include "board/PlantManager.h"
#include "board/Production.h"
#include "boosters/PowerUpManager.h"
#include "core/Excute.h"
#include "core/GameController.h"
#include "core/PlayerOptions.h"
#include "core/SectionSettings.h"
#include "economy/Formula.h"
#include "economy/LevelData.h"
#include "economy/LevelManager.h"
#include "economy/LoggingAnalyticsSink.h"
#include "economy/OfflineEarning.h"
#include "economy/OwedRewards.h"
#include "economy/TreeManager.h"
#include "platform/log/Log.h"
#include "spin/SpinManager.h"
#include "stats/GameStatistics.h"
#include "tutorial/TutorialManager.h"

namespace {
GameSession* current = nullptr;
LoggingAnalyticsSink loggingSink;
}  // namespace

GameSession* GameSession::Current() { return current; }

GameSession::GameSession(Seams seams) : analytics(seams.analytics) {
  if (current) Log::Warning("GameSession: a new session replaces the running one");
  // Set before the models are made, so code running in their constructors already finds this
  // session through Current(), although members not yet made are still null.
  current = this;
  // Every run starts with the boosters off and no artifact applied.
  Formula::ResetStatics();
  SectionSettings::ResetBoosterFlags();
  PlayerOptions::Load();
  wallet = std::make_unique<GameController>(events);
  ticker = std::make_unique<Excute>();
  planting = std::make_unique<PlantManager>();
  owedRewards = std::make_unique<OwedRewards>(*wallet);
  owedRewards->PayOutstanding();
  offline = std::make_unique<OfflineEarning>(*wallet);
  tutorial = std::make_unique<TutorialManager>(events);
  // Comes after PayOutstanding, so the coin balance given to the statistics is read once the owed
  // rewards have been paid.
  statistics = std::make_unique<GameStatistics>(events, wallet->GetCoin());
}

GameSession::~GameSession() {
  // Views and the tables between them go first, then the models in the reverse order of their
  // making; the ticker outlives every timer the models hold.
  views.Clear();
  statistics.reset();
  owedRewards.reset();
  spin.reset();
  offline.reset();
  tutorial.reset();
  production.reset();
  planting.reset();
  board.reset();
  level.reset();
  artifacts.reset();
  boosters.reset();
  trees.reset();
  ticker.reset();
  wallet.reset();
  Formula::ResetStatics();
  SectionSettings::ResetBoosterFlags();
  // Cleared last, so Current() still answers while the models are destroyed. If session B has
  // replaced A, destroying A leaves the pointer at B.
  if (current == this) current = nullptr;
}

void GameSession::CreateTreeCatalogue() {
  // A repeated call keeps the existing catalogue, so pointers already taken from Trees() stay
  // valid.
  if (trees) {
    Log::Error("Instance already existed");
    return;
  }
  trees = TreeManager::Create(*wallet, events);
}

void GameSession::CreateBoosterCatalogue() {
  if (boosters) {
    Log::Error("Instance already existed");
    return;
  }
  boosters = PowerUpManager::Create(*wallet, events);
}

void GameSession::CreateArtifactCatalogue() {
  if (artifacts) {
    Log::Error("Instance already existed");
    return;
  }
  artifacts = ArtifactManager::Create(*wallet, events);
}

LevelManager& GameSession::Level() {
  if (!level) level = std::make_unique<LevelManager>(LevelData::Load(events));
  return *level;
}

BoardManager& GameSession::Board() {
  // The catalogue pointer is read once, here: a first call before CreateTreeCatalogue gives the
  // board null. Level() also makes the level if there is none yet.
  if (!board) board = BoardManager::Create(*wallet, Level(), trees.get());
  return *board;
}

Production& GameSession::Productions() {
  if (!production) production = std::make_unique<Production>(*wallet, Level());
  return *production;
}

// The sink is not owned, so it must outlive its use here; SetAnalytics(nullptr) goes back to the
// logging one.
IAnalyticsSink& GameSession::Analytics() const { return analytics ? *analytics : loggingSink; }

SpinManager& GameSession::Spin() {
  if (!spin) {
    spin = std::make_unique<SpinManager>(SpinData::Load(), *this);
    // Runs after the wheel is stored in spin, so a call to Spin() during the grant returns this
    // wheel instead of making a second.
    spin->GrantUnclaimedPrize();
  }
  return *spin;
}
