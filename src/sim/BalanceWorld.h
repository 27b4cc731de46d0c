#pragma once
// One simulated game for the balance lab: an in-memory store, a wall clock that moves only when
// told, the shipped configuration (with a remote document applied as the game applies it) and one
// game session with its catalogues, level and board. It plays what the views would do: crediting
// every grown tree once a second, gold rain's ten ticks a second, taps, plantings with their
// growth countdowns, floor unlocks, boosters fired from the bar, level-ups with their bonus and
// time away with its offline earnings. Every price, production and countdown is the models' own.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/SpecialNumber.h"
#include "platform/time/DateTime.h"

class AbstractArtifact;
class AbstractPowerup;
class BoardItem;
class GameSession;
class ManualClock;
class PlantTree;
class Timer;
class Tree;

class BalanceWorld {
 public:
  struct Setup {
    uint64_t seed = 1;
    // Remote configuration documents, applied in order after the shipped asset as the game
    // applies one.
    std::vector<std::string> remoteDocuments;
    // Where the simulated wall clock starts.
    DateTime start = DateTime::FromCivil(2026, 1, 1);
  };

  // What the coins were spent on; the keys of Spent().
  static constexpr const char* TreeLevels = "tree levels";
  static constexpr const char* Plantings = "plantings";
  static constexpr const char* Floors = "floors";
  static constexpr const char* Boosters = "boosters";
  static constexpr const char* Artifacts = "artifacts";

  // Empty `error` when the world is ready; otherwise it says why (missing assets, refused
  // document).
  BalanceWorld(const Setup& setup, std::string& error);
  ~BalanceWorld();
  BalanceWorld(const BalanceWorld&) = delete;
  BalanceWorld& operator=(const BalanceWorld&) = delete;

  GameSession& Session() { return *session; }
  // Simulated seconds since the start.
  double Elapsed() const { return elapsed; }

  // Plays `seconds` whole seconds with the player in the game.
  void Play(int seconds);
  // The player is away for `seconds`: the game is closed, nothing is produced, the countdowns run.
  // On return the offline earnings owed are collected; returns the coins they paid.
  double Away(double seconds);

  // The grown trees on the board, bottom floor first.
  std::vector<const PlantTree*> GrownTrees() const;
  // Expected coins a second of the grown trees, with the artifacts' bonus, without boosters and
  // critical hits.
  double ProductionPerSecond() const;
  // `count` taps on a grown tree.
  void Tap(const PlantTree& tree, int count);

  // Raises the level while the meter is full, collecting each bonus; returns the levels gained.
  int LevelUp();
  // Fires every timed booster that is not recharging.
  void FireReadyBoosters();

  // The purchases, each charged through the model and counted under its kind in Spent().
  // A planting takes a free slot, unlocking the next floor first when every open slot is taken;
  // it is refused (false) when neither is possible or affordable.
  bool CanPlant(const Tree& tree) const;
  // Coins a planting of `tree` costs now, with the floor it may need.
  double PlantingCost(const Tree& tree) const;
  bool Plant(Tree& tree);
  bool UpgradeTree(Tree& tree);
  bool UpgradeBooster(AbstractPowerup& booster);
  // Coins that pay the relics still missing for the artifact's next level.
  double ArtifactCoinCost(const AbstractArtifact& artifact) const;
  bool UpgradeArtifact(AbstractArtifact& artifact);

  // The next floor to unlock, or null.
  BoardItem* NextLockedFloor() const;
  int UnlockedFloors() const;
  // Seconds of a booster's recharge beyond its reload time (which grows with its level), as seen
  // at its last firing; nullopt before its first.
  std::optional<double> FixedRechargeSeconds(const AbstractPowerup& booster) const;

  const std::map<std::string, double>& Spent() const { return spent; }

 private:
  struct Growth {
    Tree* tree;
    std::unique_ptr<Timer> countdown;
  };

  bool Start(const Setup& setup, std::string& error);
  void Second();
  void FinishGrowths();
  void Spend(const char* kind, double coins) { spent[kind] += coins; }

  ManualClock* clock = nullptr;
  std::unique_ptr<GameSession> session;
  std::vector<Growth> growths;
  std::map<std::string, double> spent;
  std::map<const AbstractPowerup*, double> recharges;
  double elapsed = 0;
};
