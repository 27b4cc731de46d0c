// The design's `instance` accessors of the game's models and seams: each reads from the running
// game session, so the session is the one owner of the game's state.
#include "artifacts/ArtifactManager.h"
#include "board/BoardManager.h"
#include "board/PlantManager.h"
#include "boosters/PowerUpManager.h"
#include "core/Excute.h"
#include "core/GameController.h"
#include "core/SavePoint.h"
#include "economy/IAnalyticsSink.h"
#include "economy/ILevelUpPopupOpener.h"
#include "economy/IRatePromptCheck.h"
#include "economy/LevelManager.h"
#include "economy/LoggingAnalyticsSink.h"
#include "economy/OfflineEarning.h"
#include "economy/OwedRewards.h"
#include "economy/TreeManager.h"
#include "platform/log/Log.h"
#include "session/GameSession.h"
#include "spin/SpinManager.h"
#include "tutorial/TutorialManager.h"

namespace {
// Asked afresh on each call and never kept, so the accessors follow a session as it starts and
// ends. Null means no game runs, which is why each use below tests it first.
GameSession* Running() { return GameSession::Current(); }
}  // namespace

GameController* GameController::Instance() { return Running() ? &Running()->Wallet() : nullptr; }

Excute* Excute::Instance() { return Running() ? &Running()->Ticker() : nullptr; }

TreeManager* TreeManager::Instance() { return Running() ? Running()->Trees() : nullptr; }

PowerUpManager* PowerUpManager::Instance() { return Running() ? Running()->Boosters() : nullptr; }

ArtifactManager* ArtifactManager::Instance() { return Running() ? Running()->Artifacts() : nullptr; }

LevelManager* LevelManager::Instance() { return Running() ? &Running()->Level() : nullptr; }
// Instance() is non-null whenever a session runs, so it cannot answer this; the session itself is
// asked, and without one the answer is false.
bool LevelManager::HasInstance() { return Running() && Running()->HasLevel(); }

BoardManager* BoardManager::Instance() { return Running() ? &Running()->Board() : nullptr; }
bool BoardManager::HasInstance() { return Running() && Running()->HasBoard(); }

SpinManager* SpinManager::Instance() { return Running() ? &Running()->Spin() : nullptr; }
OfflineEarning* OfflineEarning::Instance() { return Running() ? &Running()->Offline() : nullptr; }

PlantManager* PlantManager::Instance() { return Running() ? &Running()->Planting() : nullptr; }

IAnalyticsSink& IAnalyticsSink::Instance() {
  // The result is a reference and cannot be null, so callers outside a game get this sink. It is
  // built on the first call, even when a session runs, and then kept.
  static LoggingAnalyticsSink outsideAGame;
  return Running() ? Running()->Analytics() : outsideAGame;
}
void IAnalyticsSink::SetInstance(IAnalyticsSink* sink) {
  // Clearing the sink with null outside a game is silent; only a real sink that would be lost is
  // reported.
  if (Running()) Running()->SetAnalytics(sink);
  else if (sink) Log::Warning("Analytics sink set outside a game session: ignored");
}

ILevelUpPopupOpener* ILevelUpPopupOpener::Instance() { return Running() ? Running()->LevelUpPopups() : nullptr; }
void ILevelUpPopupOpener::SetInstance(ILevelUpPopupOpener* opener) {
  // With no session the opener is dropped, not kept for the next one, so it must be set after the
  // session has become current.
  if (Running()) Running()->SetLevelUpPopups(opener);
}

IRatePromptCheck* IRatePromptCheck::Instance() { return Running() ? Running()->RatePrompt() : nullptr; }
void IRatePromptCheck::SetInstance(IRatePromptCheck* check) {
  if (Running()) Running()->SetRatePrompt(check);
}

OwedRewards* OwedRewards::Instance() { return Running() ? &Running()->Owed() : nullptr; }

void SavePoint::Request(const char* what) {
  // A request outside a game is dropped, not queued.
  if (!Running()) return;
  Running()->RequestSavePoint(what);
}
TutorialManager* TutorialManager::Instance() { return Running() ? &Running()->Tutorial() : nullptr; }
