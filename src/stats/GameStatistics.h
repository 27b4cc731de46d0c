#pragma once
// The player's statistics: coins earned, taps, time played, trees planted and sold, boosters
// fired, spins, the best production per second and when the grove's first tree was planted.
// Counted from the game's events on the session's bus; stored as one JSON record under
// "statistics", written with the rest of the game at save points. A damaged record counts from
// zero (logged) and the rest of the game loads.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/time/DateTime.h"

class EventBus;

class GameStatistics {
 public:
  static constexpr const char* Key = "statistics";

  struct Counts {
    double coinsEarned = 0;
    double taps = 0;
    double secondsPlayed = 0;
    double treesPlanted = 0;
    double treesSold = 0;
    double boostersFired = 0;
    double spins = 0;
    double bestProductionPerSecond = 0;
    int64_t firstPlantedTicks = 0;  // 0: no tree planted yet
  };

  GameStatistics(EventBus& events, double coinBalance);
  ~GameStatistics();
  GameStatistics(const GameStatistics&) = delete;
  GameStatistics& operator=(const GameStatistics&) = delete;

  const Counts& Get() const { return counts; }
  void AddPlayTime(double seconds);
  void ObserveProduction(double perSecond);
  // Writes the record into the store (committed by the caller's save).
  void Write() const;
  nlohmann::json ToJson() const;

 private:
  void Read();
  void OnCoinChanged(double balance);
  void OnTreePlanted(std::string treeId);
  void OnTreeSold(std::string treeId);
  void OnTreeTapped();
  void OnBoosterFired();
  void OnSpinFinished();

  EventBus& events;
  Counts counts;
  double lastBalance;
};
