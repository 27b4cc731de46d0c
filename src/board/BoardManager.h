#pragma once
// The board's single owner: its floors and slots, unlocking, and saving them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardData.h"
#include "board/BoardIndex.h"
#include "board/BoardItem.h"
#include "core/BoardStorage.h"

class GameController;
class LevelManager;
class Tree;
class TreeManager;

class BoardManager {
 public:
  using NewFloorHandler = std::function<void(BoardItem&)>;

  // The board of the running game session, made on first use; null when no game runs.
  static BoardManager* Instance();
  // Whether the board has been used this run (no creation).
  static bool HasInstance();

  // The stored board: the floor count and the floor records, their trees from `trees`.
  static std::unique_ptr<BoardManager> Create(GameController& wallet, LevelManager& level, TreeManager* trees);
  BoardManager(std::unique_ptr<BoardStorage> storage, std::unique_ptr<BoardData> boardData, GameController& wallet,
               LevelManager& level, TreeManager* trees);
  ~BoardManager();

  // What the floors pay with and the level they wait for.
  GameController& Wallet() const { return wallet; }
  LevelManager& Level() const { return level; }
  TreeManager* Trees() const { return trees; }

  int CurrentBoardCount() const { return boardData->currentBoardCount; }
  BoardData& GetBoardData() { return *boardData; }
  const std::vector<std::unique_ptr<BoardItem>>& BoardItems() const { return boardItems; }

  void Load();
  // Appends one locked floor on top and stores the new count.
  void CreateNewBoardItem();
  BoardItem* GetBoardItem(const std::string& key) const;
  BoardIndex GetBoardItemSlotIndex(const BoardItemSlot* slot) const;
  double TotalPlantTreeDps() const;
  // Highest generation among the planted trees of the type, growing ones included; 0 for none.
  int GetHighestSeed(const std::string& key) const;
  // A planted tree of the type left the board: the type falls back to the highest generation
  // still standing, or locks again when none is left.
  void SellTree(Tree& type) const;
  void Save();

  // The board view adds the floor view of each new floor.
  void SetNewFloorHandler(NewFloorHandler handler) { newFloorHandler = std::move(handler); }

 private:
  void RegisterAutomation();
  void UnregisterAutomation();

  std::unique_ptr<BoardStorage> storage;
  std::unique_ptr<BoardData> boardData;
  std::vector<std::unique_ptr<BoardItem>> boardItems;
  NewFloorHandler newFloorHandler;
  GameController& wallet;
  LevelManager& level;
  TreeManager* trees;
};
