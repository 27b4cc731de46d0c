#pragma once
// The facade the game uses for the player's level; created on first access.
#include <memory>

#include "economy/LevelData.h"

class LevelManager {
 public:
  // The level of the running game session, made on first use; null when no game runs.
  static LevelManager* Instance();
  // Whether the level has been used this run (no creation).
  static bool HasInstance();

  explicit LevelManager(std::unique_ptr<LevelData> levelData);
  ~LevelManager();

  LevelData& GetLevelData() { return *levelData; }
  Level& CurrentLevel() { return levelData->CurrentLevel(); }
  float PercentOxigen() const { return levelData->CurrentLevel().PercentOxigen(); }
  void AddOxigen(double addenOxigen) { levelData->AddOxigen(addenOxigen); }
  Level* NextLevel() { return levelData->NextLevel(); }
  void Save() { levelData->Save(); }
  void Write() { levelData->Write(); }

 private:
  void RegisterAutomation();
  void UnregisterAutomation();

  std::unique_ptr<LevelData> levelData;
};
