#pragma once
// The facade the game uses for the player's level; created on first access.
#include <memory>

#include "economy/LevelData.h"

class LevelManager {
 public:
  static LevelManager* Instance();
  // Whether the level has been used this run (no creation).
  static bool HasInstance() { return instance != nullptr; }
  // Drops the manager and its level data (tests); the next access reads the store again.
  static void ReleaseInstance();

  explicit LevelManager(LevelData* levelData);
  ~LevelManager();

  LevelData& GetLevelData() { return *levelData; }
  Level& CurrentLevel() { return levelData->CurrentLevel(); }
  float PercentOxigen() const { return levelData->CurrentLevel().PercentOxigen(); }
  void AddOxigen(double addenOxigen) { levelData->AddOxigen(addenOxigen); }
  Level* NextLevel() { return levelData->NextLevel(); }
  void Save() { levelData->Save(); }

 private:
  static inline std::unique_ptr<LevelManager> instance;

  void RegisterAutomation();
  void UnregisterAutomation();

  LevelData* levelData;
};
