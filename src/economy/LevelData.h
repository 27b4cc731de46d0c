#pragma once
// The player's level: the asset's ceiling, the current level and its two stored keys.
#include <memory>
#include <string>

#include "economy/Level.h"

class LevelData {
 public:
  static constexpr const char* Path = "LevelData";
  static constexpr const char* CurrentLevelIndexKey = "currentLevelIndexKey";
  static constexpr const char* CurrentLevelOxigenKey = "currentLevelOxigenKey";

  // Created on first access from the asset and the stored keys.
  static LevelData* Instance();
  static void ReleaseInstance();

  explicit LevelData(int levelMax);

  Level& CurrentLevel() { return currentLevel; }
  const Level& CurrentLevel() const { return currentLevel; }
  int LevelMax() const { return levelMax; }
  bool CanUpgrade() const { return currentLevel.CanUpgrade(); }

  void AddOxigen(double addenOxigen);
  // Raises the level; null at the last level.
  Level* NextLevel();
  // Sets the level directly with an empty meter (developer shortcut); announces it.
  void JumpToLevel(int index);
  void Save();

  int GetCurrentLevelIndex() const;
  double GetCurrentOxigen() const;
  static double GetDoubleData(const std::string& key);
  static void SetDoubleData(const std::string& key, double number);

 private:
  static inline std::unique_ptr<LevelData> instance;

  void Restore();

  int levelMax;
  int currentLevelIndex = 1;
  Level currentLevel{1};
};
