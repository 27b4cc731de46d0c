#pragma once
// Starts the content catalogues in their fixed order and writes the whole game state at the
// moments the app may be killed: when it is paused, when it quits, and from the exit popup.
// Also owns the short click guard that swallows double presses on a few buttons.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/prefs/BackgroundFlusher.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include "session/SessionInstance.h"

class Bootstrap : public Component, public SessionInstance<Bootstrap> {
 public:
  // Trees, board, level, boosters, artifacts, then both balances, then one durable commit, made
  // before it returns (after a commit still running on the worker). Writes one info line naming
  // why (a save point's change, pause, quit) and flushes the log.
  void SaveGame(const char* what = "save");
  // SaveGame's writes without its commit: the caller commits them as one transaction.
  void WriteGame();
  // SaveGame's writes, committed on a worker thread so the frame goes on while the store writes
  // them; the store commits them as they are now (a later write is not half taken). The next
  // SaveGame, and the end of the scene, wait for the commit.
  // `what`, when given, names the save point in the log's one line for it.
  void SaveGameInBackground(Preferences::Durability durability, const char* what = nullptr);
  // Waits for a save still committing on the worker; true when every one since the last wait
  // committed (a failed one leaves its writes pending for the next commit).
  bool WaitForBackgroundSave();
  // SaveGame, then quit the app.
  void SaveGameFromExitPopup();
  // SaveGame, wait delayForSaveData seconds, then end the app.
  Routine IESaveGame();

  // Closes the click guard for 0.1 second (restarting it when already closed).
  void StartWaitForCanClick(const std::string& nameParam);
  bool IsCanClick() const { return _isCanClick; }
  // A guarded press: false (ignore the press) while the guard is closed; otherwise closes the
  // guard under `label` and returns true.
  bool TryGuardedClick(const std::string& label);

  float delayForSaveData = 3;
  RoutineHandle coWaitForCanClick;
  bool _isCanClick = true;

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Serves a save point asked for since the last frame.
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  Routine WaitForCanClick();

  // Catalogue steps, in creation order. Each creates its catalogue once, which binds its saved
  // records; filled by the catalogues' own code.
  void CreateTreeCatalogue();
  void CreateBoosterCatalogue();
  void CreateArtifactCatalogue();

  // Save steps of SaveGame, in order.
  void SaveTrees();
  void SaveBoard();
  void SaveLevel();
  void SaveBoosters();
  void SaveArtifacts();

  // Before the pause save: a tree being dragged settles into its slot.
  void SettleDraggedTree();

  // Called on the main thread once a save has been committed durably (SaveGame's own commit, or
  // a durable one of the worker, noticed in the next frame): the place to copy the store, which
  // then holds one whole moment of the game.
  void AfterDurableCommit();
  // Calls AfterDurableCommit for a durable commit the worker has ended since the last call.
  void NoteBackgroundCommits();

  // Made with the first background save, on the store in use then; ends with the scene.
  std::unique_ptr<BackgroundFlusher> flusher;
  uint64_t backgroundCommitsSeen = 0;
  uint64_t framesUpdated = 0;
};
