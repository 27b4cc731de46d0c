#pragma once
// The board's editor asset (floor ceiling, floors of a new board) and the stored floor count.
#include <memory>

class BoardData {
 public:
  static constexpr const char* Path = "BoardData";
  static constexpr const char* Board_Init_Key = "Board_Init_Key";
  static constexpr const char* Current_Board_Count_Key = "Current_Board_Count_Key";

  // A copy of the asset with the floor count settled: stored, or a new board on the first run.
  static std::unique_ptr<BoardData> Load();

  int BoardMax() const { return boardMax; }
  int CurrentBoardCount() const { return currentBoardCount; }

  // Writes the floor count and commits it at once.
  void Save();
  // Writes the floor count for the caller's commit.
  void Write();
  // One floor more, written for the commit of the unlock's save point.
  void UnlockedNewItem();
  // Cuts a stored floor count to what a game can reach: at least the first run's floors, at most
  // the floors the level lets the player unlock (each unlock adds the next floor) and boardMax.
  void KeepCountWithin(int levelIndex);
  static int MostFloorsAtLevel(int levelIndex, int initialBoardCount, int boardMax);
  // Benchmarks build boards no play reaches (thousands of floors, where play opens about 150) and
  // load them: they keep the level's bound off for their process; the game never does.
  static void KeepLevelBoundOffForBenchmarks(bool off) { levelBoundOffForBenchmarks = off; }
  void Begin();

  int boardMax = 3000;
  int initialBoardCount = 5;
  int currentBoardCount = 0;
  bool Board_First_Init = false;

 private:
  static inline bool levelBoundOffForBenchmarks = false;
};
