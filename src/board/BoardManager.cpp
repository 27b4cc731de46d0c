#include "board/BoardManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "board/ExactBoardDocument.h"
#include "core/GameController.h"
#include "core/SavePoint.h"
#include "economy/LevelManager.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/threading/BackgroundRelease.h"

namespace {

nlohmann::json BoardSection(const std::vector<std::unique_ptr<BoardItem>>& floors) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& floor : floors) {
    nlohmann::json slots = nlohmann::json::array();
    for (const auto& slot : floor->Slots()) {
      const auto& planted = slot.GetPlantTree();
      bool empty = slot.Looked();
      slots.push_back({{"tree", empty ? nlohmann::json() : nlohmann::json(planted->tree->idString)},
                       {"seed", empty ? 0 : planted->seed},
                       {"growing", !empty && planted->Planting()}});
    }
    list.push_back({{"index", floor->Index()},
                    {"unlocked", floor->UnLocked()},
                    {"unlockCost", floor->UnlockedCost()},
                    {"levelUnlocked", floor->LevelUnlocked()},
                    {"slots", slots}});
  }
  return nlohmann::json{{"floors", list}};
}

}  // namespace

std::unique_ptr<BoardManager> BoardManager::Create(GameController& wallet, LevelManager& level, TreeManager* trees) {
  // The board before this one is freed before this one is read.
  BackgroundRelease::Wait();
  auto data = BoardData::Load();
  data->KeepCountWithin(level.CurrentLevel().Index());
  // The board reads its records itself, as it binds its floors.
  auto board = std::make_unique<BoardManager>(std::make_unique<BoardStorage>(PersistentDataStorage::Unread{}),
                                              std::move(data), wallet, level, trees);
  board->Load();
  board->RegisterAutomation();
  return board;
}

BoardManager::BoardManager(std::unique_ptr<BoardStorage> storage, std::unique_ptr<BoardData> boardData,
                           GameController& wallet, LevelManager& level, TreeManager* trees)
    : storage(std::move(storage)), boardData(std::move(boardData)), wallet(wallet), level(level), trees(trees) {}

BoardManager::~BoardManager() {
  UnregisterAutomation();
  ReleaseInBackground();
}

void BoardManager::ReleaseInBackground() {
  // A small board frees in microseconds, less than a thread costs to start.
  if (boardItems.size() < FloorsFreedInBackground) return;
  // The floors and the records read at the load are plain data that nothing else points to once
  // the board is gone: freeing tens of thousands of small blocks need not hold up the quit.
  BackgroundRelease::Free(std::make_pair(std::move(storage), std::move(boardItems)));
}

void BoardManager::Load() {
  boardItems.clear();
  savedStates.clear();
  preparedUpTo = 0;
  storedRecordsCompared = false;
  floorsBoundExactly = 0;
  readFromText = false;
  const size_t count = static_cast<size_t>(std::max(boardData->currentBoardCount, 0));
  boardItems.reserve(count);
  savedStates.resize(count);
  for (size_t i = 0; i < count; ++i) boardItems.push_back(std::make_unique<BoardItem>(static_cast<int>(i), this));
  std::vector<bool> boundExactly(count, false);
  // A board made to read its own records binds each floor stored exactly as a save writes it
  // straight from the document, with no record object made; every other record is read as ever.
  auto boundAsStored = [&](size_t index) {
    savedStates[index] = boardItems[index]->CurrentRecordState();
    boundExactly[index] = true;
    ++floorsBoundExactly;
  };
  std::vector<ExactBoardDocument::Floor> exactFloors;
  // A document a save wrote, as most are, is read straight from its text, with no node made;
  // any other is read into nodes.
  auto readText = [&](std::string_view text, std::vector<RecordDocumentText::StoredPiece>& taken) {
    if (!bindExactRecords || !readExactText || boardData->Board_First_Init || !trees) return false;
    // The floors were just made, with their four slots.
    if (!ExactBoardDocument::Read(text, *trees, count, exactFloors)) return false;
    taken.reserve(exactFloors.size());
    for (const ExactBoardDocument::Floor& stored : exactFloors) {
      boardItems[stored.index]->BindExact(stored.unlocked, stored.slots);
      boundAsStored(stored.index);
      const auto at = [&](std::string_view part) { return static_cast<size_t>(part.data() - text.data()); };
      taken.push_back({at(stored.key), stored.key.size(), at(stored.piece), stored.piece.size()});
    }
    readFromText = true;
    return true;
  };
  auto readRecord = [&](std::string_view key, const DocumentTree& document, const DocumentTree::Node& record,
                        std::string& text) {
    const std::optional<size_t> index = FloorIndexOf(std::string(key));
    if (!bindExactRecords || boardData->Board_First_Init || !index || *index >= count) return false;
    BoardItem& floor = *boardItems[*index];
    if (!floor.BindExactRecord(document, record)) return false;
    floor.AppendExactRecordText(document, record, text);
    boundAsStored(*index);
    return true;
  };
  if (!storage->WasRead()) storage->Reload(readRecord, readText);
  if (boardData->Board_First_Init) return;
  for (size_t i = 0; i < count; ++i) {
    if (boundExactly[i]) continue;
    auto& floor = boardItems[i];
    auto record = (*storage)[floor->Key()];
    if (!record) continue;
    try {
      // A floor bound exactly as stored is noted as saved: the first save need not compare it
      // with its record again.
      if (floor->BindAsStored(record) && floor->Index() == static_cast<int>(i))
        savedStates[i] = floor->CurrentRecordState();
    } catch (const std::exception& error) {
      Log::Error("Board record {} refused: {}", i, error.what());
      // A record refused half-way leaves the whole floor at its starting state.
      floor = std::make_unique<BoardItem>(static_cast<int>(i), this);
      savedStates[i].reset();
    }
  }
}

void BoardManager::CreateNewBoardItem() {
  int index = static_cast<int>(boardItems.size());
  boardData->UnlockedNewItem();
  boardItems.push_back(std::make_unique<BoardItem>(index, this));
  if (newFloorHandler) newFloorHandler(*boardItems.back());
}

BoardItem* BoardManager::GetBoardItem(const std::string& key) const {
  for (const auto& floor : boardItems)
    if (floor->Key() == key) return floor.get();
  return nullptr;
}

BoardIndex BoardManager::GetBoardItemSlotIndex(const BoardItemSlot* slot) const {
  BoardIndex result;
  for (const auto& floor : boardItems) {
    for (const auto& candidate : floor->Slots()) {
      if (&candidate != slot) continue;
      result.boardItemIndex = floor->Index();
      result.BoardItemSlotIndex = candidate.Index();
    }
  }
  return result;
}

double BoardManager::TotalPlantTreeDps() const {
  double total = 0.0;
  for (const auto& floor : boardItems)
    for (const auto& slot : floor->Slots())
      if (!slot.Looked()) total += slot.GetPlantTree()->GetOxigenForScareScrowBooster();
  return total;
}

int BoardManager::GetHighestSeed(const std::string& key) const {
  int highest = 0;
  for (const auto& floor : boardItems)
    for (const auto& slot : floor->Slots())
      if (!slot.Looked() && slot.GetPlantTree()->tree->idString == key)
        highest = std::max(highest, slot.GetPlantTree()->seed);
  return highest;
}

void BoardManager::SellTree(Tree& type) const {
  int highest = GetHighestSeed(type.idString);
  // A tree still growing belongs to the generation its type is at until the growth ends: counted
  // as its own, it would hand the type that generation at full level and end the growth unpaid.
  if (type.Plantting() && highest > type.upgrader.seed) highest = type.upgrader.seed;
  type.SellTreeToGeneration(highest);
}

void BoardManager::SwapTrees(BoardItemSlot& first, BoardItemSlot& second) {
  if (&first == &second) return;
  std::shared_ptr<PlantTree> firstTree = first.GetPlantTree();
  first.AddTree(second.GetPlantTree());
  second.AddTree(std::move(firstTree));
  Save();
  SavePoint::Request("tree move");
}

double BoardManager::SellPlantTree(BoardItemSlot& slot) {
  if (slot.Looked() || slot.GetPlantTree()->Planting()) {
    Log::Error("Sale refused: slot {} holds no grown tree", slot.Index());
    return 0;
  }
  PlantTree& planted = *slot.GetPlantTree();
  Tree& type = *planted.tree;
  const double earning = 0.5 * planted.GetOxigenSellTree();
  slot.RemoveTree();
  wallet.AddCoin(earning);
  SellTree(type);
  if (trees) trees->Save();
  wallet.Save();
  Save();
  SavePoint::Request("tree sale");
  return earning;
}

void BoardManager::SettleDraggedTree() const {
  if (dragSettleHandler) dragSettleHandler();
}

void BoardManager::Save() {
  savedStates.resize(boardItems.size());
  CompareWithStoredRecords();
  for (size_t i = 0; i < boardItems.size(); ++i) {
    BoardItem& floor = *boardItems[i];
    BoardItem::RecordState state = floor.CurrentRecordState();
    // Every floor not saved this run was compared with its stored record just above.
    if (savedStates[i] && *savedStates[i] == state) continue;
    StoreRecordText(floor);
    savedStates[i] = state;
  }
  storage->Save();
  // Committed by the save that called us, in the same transaction as everything else.
  boardData->Write();
}

void BoardManager::CompareWithStoredRecords() {
  if (storedRecordsCompared) return;
  storedRecordsCompared = true;
  // One pass over the stored records, rather than a look-up for each floor.
  for (const auto& [key, record] : std::as_const(*storage).Data()) {
    const std::optional<size_t> index = FloorIndexOf(key);
    if (!index || *index >= boardItems.size() || savedStates[*index]) continue;
    const BoardItem& floor = *boardItems[*index];
    if (floor.IsRecordOf(record.get())) savedStates[*index] = floor.CurrentRecordState();
  }
}

std::optional<size_t> BoardManager::FloorIndexOf(const std::string& key) {
  // A floor's key is its index in decimal, with no sign and no leading zero.
  if (key.empty() || (key.size() > 1 && key[0] == '0')) return std::nullopt;
  size_t index = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return index;
}

bool BoardManager::RecordIsCurrent(size_t index, const BoardItem::RecordState& state) {
  if (savedStates[index]) return *savedStates[index] == state;
  // Not saved this run: the stored record may already be the floor's (a floor loaded and not
  // changed since), or not (refused, made of a tree no longer known, not stored at all).
  const BoardItem& floor = *boardItems[index];
  if (!floor.IsRecordOf((*storage)[floor.Key()].get())) return false;
  savedStates[index] = state;
  return true;
}

void BoardManager::StoreRecordText(const BoardItem& floor) {
  // Printed straight from the floor into one reused buffer: a save of every floor makes no
  // record objects.
  recordText.clear();
  RecordTextWriter out(recordText);
  floor.WriteRecordText(out);
  storage->SetText(floor.Key(), recordText);
}

void BoardManager::PrepareSave(size_t budget) {
  savedStates.resize(boardItems.size());
  for (size_t made = 0; made < budget && preparedUpTo < boardItems.size(); ++preparedUpTo) {
    if (savedStates[preparedUpTo]) continue;
    BoardItem& floor = *boardItems[preparedUpTo];
    const BoardItem::RecordState state = floor.CurrentRecordState();
    ++made;
    if (RecordIsCurrent(preparedUpTo, state)) continue;
    try {
      StoreRecordText(floor);
    } catch (const std::exception&) {
      continue;  // a record that cannot be written fails the save itself, which reports it
    }
    savedStates[preparedUpTo] = state;
  }
  try {
    storage->PrepareSave(budget);
  } catch (const std::exception&) {
    // A record that cannot be written fails the save itself, which reports it.
  }
}

void BoardManager::RegisterAutomation() {
  StateDump::Register("board", [this] { return BoardSection(boardItems); });
}

void BoardManager::UnregisterAutomation() { StateDump::Unregister("board"); }
