#pragma once
// The board's single owner: its floors and slots, unlocking, and saving them.
#include <functional>
#include <memory>
#include <optional>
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
  using DragSettleHandler = std::function<void()>;

  // A board of this many floors or more is freed on a worker thread when it goes.
  static constexpr size_t FloorsFreedInBackground = 64;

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

  // Binds the floors to their stored records; a storage not read yet is read here.
  void Load();
  // Whether Load binds the floors stored exactly as a save writes them straight from the stored
  // document (on by default); off, every floor goes through its record object.
  void BindExactRecords(bool on) { bindExactRecords = on; }
  // Whether Load reads a document stored exactly as a save writes it straight from its text, with
  // no node made (on by default); off, such a document is read into nodes first.
  void ReadExactText(bool on) { readExactText = on; }
  // Whether the last Load read the document straight from its text.
  bool ReadFromText() const { return readFromText; }
  // How many floors the last Load bound straight from the stored document.
  size_t FloorsBoundExactly() const { return floorsBoundExactly; }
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
  // Writes the floor count and the records of the floors that changed since the last save.
  void Save();
  // Makes and serialises, up to `budget` at a time, the records of floors not saved since the
  // board was loaded, so the first save after a start does not make them all in one frame.
  void PrepareSave(size_t budget);

  // A move: the trees of two slots trade places, and the board is saved at once.
  void SwapTrees(BoardItemSlot& first, BoardItemSlot& second);
  // A sale of the grown tree in `slot`: pays half of what its levels cost, empties the slot, lets
  // the type fall back, and saves the board, the trees and the wallet together. Returns the coins
  // paid; 0 (nothing sold) for an empty slot or a growing tree.
  double SellPlantTree(BoardItemSlot& slot);

  // The board view drops a tree being dragged into its slot before the game is saved.
  void SetDragSettleHandler(DragSettleHandler handler) { dragSettleHandler = std::move(handler); }
  void SettleDraggedTree() const;

  // The board view adds the floor view of each new floor.
  void SetNewFloorHandler(NewFloorHandler handler) { newFloorHandler = std::move(handler); }

 private:
  // Whether floor `index`'s record in the store is what it would write in `state`; a floor not
  // saved this run is compared with its stored record, and noted as saved when it matches.
  bool RecordIsCurrent(size_t index, const BoardItem::RecordState& state);
  // Once a run, at the first save: notes as saved every floor not compared yet whose stored
  // record describes it.
  void CompareWithStoredRecords();
  // The floor index a record's key names; none for a key that is not a floor's.
  static std::optional<size_t> FloorIndexOf(const std::string& key);
  // Hands the floor's record to the storage as text; throws when it cannot be written.
  void StoreRecordText(const BoardItem& floor);
  void RegisterAutomation();
  void UnregisterAutomation();
  // Hands a large board's floors and records to a worker thread to free.
  void ReleaseInBackground();

  std::unique_ptr<BoardStorage> storage;
  std::unique_ptr<BoardData> boardData;
  std::vector<std::unique_ptr<BoardItem>> boardItems;
  // Each floor as its stored record holds it, by index; none for a floor not saved or compared
  // with its stored record this run.
  std::vector<std::optional<BoardItem::RecordState>> savedStates;
  size_t preparedUpTo = 0;             // the floors below have a record made since the load
  std::string recordText;              // the floor record being stored
  bool storedRecordsCompared = false;  // every floor was compared with its stored record
  bool bindExactRecords = true;
  bool readExactText = true;
  bool readFromText = false;
  size_t floorsBoundExactly = 0;
  NewFloorHandler newFloorHandler;
  DragSettleHandler dragSettleHandler;
  GameController& wallet;
  LevelManager& level;
  TreeManager* trees;
};
