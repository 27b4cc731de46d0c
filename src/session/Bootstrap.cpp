#include "session/Bootstrap.h"

#include "artifacts/ArtifactManager.h"
#include "board/BoardManager.h"
#include "boosters/PowerUpManager.h"
#include "core/GameController.h"
#include "economy/LevelManager.h"
#include "economy/TreeManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/StoreBackups.h"
#include "platform/scene/Engine.h"
#include "session/GameSession.h"
#include "stats/GameStatistics.h"

namespace {
constexpr size_t FloorRecordsPerFrame = 200;  // about a millisecond and a half
}  // namespace

void Bootstrap::Awake() {
  BindInstance(this);
  CreateTreeCatalogue();
  CreateBoosterCatalogue();
  CreateArtifactCatalogue();
}

void Bootstrap::OnDestroy() {
  // A save on the worker ends before the scene does.
  flusher.reset();
  UnbindInstance(this);
}

// ---- Catalogue steps -------------------------------------------------------------------------

void Bootstrap::CreateTreeCatalogue() {
  if (GameSession* session = GameSession::Current()) session->CreateTreeCatalogue();
  else Log::Error("Bootstrap: no game session to create the tree catalogue in");
}

void Bootstrap::CreateBoosterCatalogue() {
  if (GameSession* session = GameSession::Current()) session->CreateBoosterCatalogue();
  else Log::Error("Bootstrap: no game session to create the booster catalogue in");
}

void Bootstrap::CreateArtifactCatalogue() {
  if (GameSession* session = GameSession::Current()) session->CreateArtifactCatalogue();
  else Log::Error("Bootstrap: no game session to create the artifact catalogue in");
}

// ---- Save steps ------------------------------------------------------------------------------

void Bootstrap::SaveTrees() {
  if (TreeManager* trees = TreeManager::Instance()) trees->Save();
}

void Bootstrap::SaveBoard() {
  // A board not used this run has nothing newer than its stored records.
  if (BoardManager::HasInstance()) BoardManager::Instance()->Save();
}

void Bootstrap::SaveLevel() {
  // Likewise the level: untouched, its stored keys are current.
  // Written here, committed with the rest of the save.
  if (LevelManager::HasInstance()) LevelManager::Instance()->Write();
}

void Bootstrap::SaveBoosters() {
  if (PowerUpManager* boosters = PowerUpManager::Instance()) boosters->Save();
}

void Bootstrap::SaveArtifacts() {
  if (ArtifactManager* artifacts = ArtifactManager::Instance()) artifacts->Save();
}

void Bootstrap::SettleDraggedTree() {
  // The board view drops a tree being dragged into its slot, so the save holds every tree once.
  if (BoardManager::HasInstance()) BoardManager::Instance()->SettleDraggedTree();
}

// ----------------------------------------------------------------------------------------------

void Bootstrap::Update() {
  NoteBackgroundCommits();
  // After a start, the board's records are made a few floors a frame rather than all at the
  // first save; from the second frame, so the first one (the player's first sight of the game)
  // comes sooner. Nothing shown or stored waits on them: a save makes whatever is left.
  const bool firstFrame = framesUpdated++ == 0;
  if (!firstFrame && BoardManager::HasInstance()) BoardManager::Instance()->PrepareSave(FloorRecordsPerFrame);
  if (GameSession* session = GameSession::Current(); session && session->TakeSavePointRequest())
    SaveGameInBackground(Preferences::Durability::Full, session->SavePointReason());
}

void Bootstrap::SaveGame(const char* what) {
  WriteGame();
  // A save point's commit still on the worker holds a purchase: it ends first.
  WaitForBackgroundSave();
  if (!Preferences::Instance().Flush(Preferences::Durability::Full)) {
    Log::Error("SaveGame: the store did not commit ({})", what);
    Log::Flush();
    return;
  }
  Log::Info("Saved the game: {}", what);
  // A game killed after this keeps a log that ends with its last save.
  Log::Flush();
  // This commit holds whatever the worker committed before it.
  if (flusher) backgroundCommitsSeen = flusher->DurableCommits();
  AfterDurableCommit();
}

void Bootstrap::SaveGameInBackground(Preferences::Durability durability, const char* what) {
  WriteGame();
  if (!flusher) flusher = std::make_unique<BackgroundFlusher>(Preferences::Instance());
  flusher->Flush(durability);
  if (!what) return;
  // The store logs a commit that fails; a game killed after this keeps a log that ends here.
  Log::Info("Saved the game: {}", what);
  Log::Flush();
}

bool Bootstrap::WaitForBackgroundSave() { return !flusher || flusher->Wait(); }

void Bootstrap::NoteBackgroundCommits() {
  if (!flusher) return;
  const uint64_t commits = flusher->DurableCommits();
  if (commits == backgroundCommitsSeen) return;
  backgroundCommitsSeen = commits;
  AfterDurableCommit();
}

void Bootstrap::AfterDurableCommit() { StoreBackups::AfterDurableSave(); }

void Bootstrap::WriteGame() {
  SaveTrees();
  SaveBoard();
  SaveLevel();
  SaveBoosters();
  SaveArtifacts();
  if (GameController* wallet = GameController::Instance()) wallet->Save();
  if (GameSession* session = GameSession::Current()) session->Statistics().Write();
}

void Bootstrap::SaveGameFromExitPopup() {
  SaveGame("quit from the exit popup");
  Engine::Instance().Quit();
}

Routine Bootstrap::IESaveGame() {
  SaveGame("quit");
  co_await WaitForSeconds(delayForSaveData);
  Engine::Instance().Quit();
}

void Bootstrap::OnApplicationPause(bool paused) {
  if (!paused) return;
  SettleDraggedTree();
  SaveGame("pause");
}

void Bootstrap::OnApplicationQuit() { SaveGame("quit"); }

void Bootstrap::StartWaitForCanClick(const std::string& nameParam) {
  if (!nameParam.empty()) Log::Info("StartWaitForCanClick nameParam = {}", nameParam);
  if (coWaitForCanClick.IsRunning()) StopRoutine(coWaitForCanClick);
  coWaitForCanClick = StartRoutine(WaitForCanClick());
}

bool Bootstrap::TryGuardedClick(const std::string& label) {
  if (!_isCanClick) return false;
  StartWaitForCanClick(label);
  return true;
}

Routine Bootstrap::WaitForCanClick() {
  _isCanClick = false;
  co_await WaitForSeconds(0.1f);
  _isCanClick = true;
}
