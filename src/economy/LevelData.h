#pragma once
// The player's level: the asset's ceiling, the current level and its two stored keys.
#include <memory>
#include <string>

#include "economy/Level.h"

class EventBus;

class LevelData {
 public:
  static constexpr const char* Path = "LevelData";
  static constexpr const char* CurrentLevelIndexKey = "currentLevelIndexKey";
  static constexpr const char* CurrentLevelOxigenKey = "currentLevelOxigenKey";

  // The level of the asset's ceiling and the stored keys, announced on `events`.
  static std::unique_ptr<LevelData> Load(EventBus& events);

  LevelData(int levelMax, EventBus& events);

  Level& CurrentLevel() { return currentLevel; }
  const Level& CurrentLevel() const { return currentLevel; }
  int LevelMax() const { return levelMax; }
  bool CanUpgrade() const { return currentLevel.CanUpgrade(); }

  void AddOxigen(double addenOxigen);
  // Raises the level; null at the last level.
  Level* NextLevel();
  // The key under which the bonus of reaching `levelIndex` is owed until it has landed.
  static std::string LevelUpBonusKey(int levelIndex);
  // Sets the level directly with an empty meter (developer shortcut); announces it.
  void JumpToLevel(int index);
  // Writes the level and its oxygen and commits them.
  void Save();
  // Writes the level and its oxygen for the caller's commit.
  void Write();

  int GetCurrentLevelIndex() const;
  double GetCurrentOxigen() const;
  static double GetDoubleData(const std::string& key);
  static void SetDoubleData(const std::string& key, double number);

 private:
  void Restore();

  int levelMax;
  int currentLevelIndex = 1;
  Level currentLevel{1};
  EventBus& events;
};
