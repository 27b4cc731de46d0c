#pragma once
// Starts the content catalogues in their fixed order and writes the whole game state at the
// moments the app may be killed: when it is paused, when it quits, and from the exit popup.
// Also owns the short click guard that swallows double presses on a few buttons.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include "session/SessionInstance.h"

class Bootstrap : public Component, public SessionInstance<Bootstrap> {
 public:
  // Trees, board, level, boosters, artifacts, then both balances, then a durable flush.
  // Writes one info line naming why (a save point's change, pause, quit) and flushes the log.
  void SaveGame(const char* what = "save");
  // SaveGame's writes without its commit: the caller commits them as one transaction.
  void WriteGame();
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
};
