#pragma once
// One game: the single owner of the game's state. The game scene makes it before anything else
// and drops it after the last view has gone. It owns the event bus, the wallet, the timer
// ticker, the tree catalogue, the level, the board, the planting in progress, the crediting of
// productions, the seams to the outside services and the screen-wide tables of the views. The
// design's `instance` accessors (GameController::Instance(), BoardManager::Instance(), ...) read
// from the running session; nothing else of the game is global.
//
// A test world is one session made and dropped.
#include <memory>
#include <utility>

#include "core/EventBus.h"
#include "session/ViewRegistry.h"

class ArtifactManager;
class BoardManager;
class Excute;
class GameController;
class GameStatistics;
class IAnalyticsSink;
class ILevelUpPopupOpener;
class IRatePromptCheck;
class LevelManager;
class OwedRewards;
class OfflineEarning;
class PlantManager;
class PowerUpManager;
class Production;
class SpinManager;
class TreeManager;
class TutorialManager;

class GameSession {
 public:
  // What the session reaches outside the game; null members take the logging stand-ins.
  struct Seams {
    IAnalyticsSink* analytics = nullptr;
  };

  // The session of the running game; null when none runs.
  static GameSession* Current();

  // Reads the balances; the catalogues come with CreateTreeCatalogue (the start-up's order).
  GameSession() : GameSession(Seams{}) {}
  explicit GameSession(Seams seams);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  EventBus& Events() { return events; }
  GameController& Wallet() { return *wallet; }
  Excute& Ticker() { return *ticker; }

  // The tree catalogue, made once with its saved records; null before.
  void CreateTreeCatalogue();
  TreeManager* Trees() const { return trees.get(); }
  // The booster catalogue, made once with its saved levels and countdowns; null before.
  void CreateBoosterCatalogue();
  PowerUpManager* Boosters() const { return boosters.get(); }
  // The artifact catalogue, made once with its saved levels (their modifiers in force); null before.
  void CreateArtifactCatalogue();
  ArtifactManager* Artifacts() const { return artifacts.get(); }
  // The level and the board are made on first use, from the store.
  LevelManager& Level();
  bool HasLevel() const { return level != nullptr; }
  BoardManager& Board();
  bool HasBoard() const { return board != nullptr; }
  // The tree type chosen in the shop while the board shows where it can go.
  PlantManager& Planting() { return *planting; }
  // Coins earned while away, and the amount owed until collected.
  OfflineEarning& Offline() { return *offline; }
  // Credits what the planted trees produce.
  Production& Productions();
  // Rewards owed and not landed yet; what an earlier run still owed is paid when the session
  // starts.
  OwedRewards& Owed() { return *owedRewards; }
  // A save point asked for by a model change, served once per frame by Bootstrap; `what` names
  // the first change of the frame in the save's log line.
  void RequestSavePoint(const char* what) {
    if (!savePointRequested) savePointReason = what;
    savePointRequested = true;
  }
  bool TakeSavePointRequest() { return std::exchange(savePointRequested, false); }
  const char* SavePointReason() const { return savePointReason; }
  // The lucky wheel, made on first use from the store (granting a prize left unclaimed).
  SpinManager& Spin();
  bool HasSpin() const { return spin != nullptr; }
  // The first-run tutorial's position and button flags, read from the store with the session.
  TutorialManager& Tutorial() { return *tutorial; }
  // The player's statistics, read from the store with the session and counted from its events.
  GameStatistics& Statistics() { return *statistics; }

  // Seams: where analytics events go, who opens the level-up bonus popup, who offers rating.
  IAnalyticsSink& Analytics() const;
  void SetAnalytics(IAnalyticsSink* sink) { analytics = sink; }
  ILevelUpPopupOpener* LevelUpPopups() const { return levelUpPopups; }
  void SetLevelUpPopups(ILevelUpPopupOpener* opener) { levelUpPopups = opener; }
  IRatePromptCheck* RatePrompt() const { return ratePrompt; }
  void SetRatePrompt(IRatePromptCheck* check) { ratePrompt = check; }

  ViewRegistry& Views() { return views; }

 private:
  EventBus events;
  std::unique_ptr<GameController> wallet;
  std::unique_ptr<Excute> ticker;
  IAnalyticsSink* analytics = nullptr;
  ILevelUpPopupOpener* levelUpPopups = nullptr;
  IRatePromptCheck* ratePrompt = nullptr;
  std::unique_ptr<TreeManager> trees;
  std::unique_ptr<PowerUpManager> boosters;
  std::unique_ptr<ArtifactManager> artifacts;
  std::unique_ptr<LevelManager> level;
  std::unique_ptr<BoardManager> board;
  std::unique_ptr<PlantManager> planting;
  std::unique_ptr<Production> production;
  std::unique_ptr<OwedRewards> owedRewards;
  bool savePointRequested = false;
  const char* savePointReason = "";
  std::unique_ptr<SpinManager> spin;
  std::unique_ptr<OfflineEarning> offline;
  std::unique_ptr<TutorialManager> tutorial;
  std::unique_ptr<GameStatistics> statistics;
  ViewRegistry views;
};
