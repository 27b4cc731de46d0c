#include "board/BoardItem.h"

#include <cmath>

#include <fmt/format.h>

#include "board/BoardManager.h"
#include "core/GameController.h"
#include "core/SavePoint.h"
#include "economy/Formula.h"
#include "economy/IAnalyticsSink.h"
#include "economy/LevelManager.h"
#include "platform/log/Log.h"

BoardItem::BoardItem(int index, BoardManager* board) : index(index), unLocked(index < 2), board(board) {
  slots.reserve(SlotCount);
  for (int i = 0; i < SlotCount; ++i) slots.emplace_back(i);
}

int BoardItem::LevelUnlocked() const { return index < 2 ? 0 : 20 * index - 20; }

double BoardItem::UnlockedCost() const {
  return Formula::Round(std::pow(static_cast<double>(index), 4.0) * 2500.0 * Formula::PriceMultiplier());
}

bool BoardItem::IsNextToUnlock() const {
  if (index <= 0 || !board) return true;
  const auto& floors = board->BoardItems();
  return index - 1 >= static_cast<int>(floors.size()) || floors[index - 1]->UnLocked();
}

bool BoardItem::CanUnlock() const {
  if (unLocked) return false;
  if (!board) return false;
  const double cost = UnlockedCost();
  return std::isfinite(cost) && board->Wallet().GetCoin() >= cost &&
         board->Level().CurrentLevel().Index() >= LevelUnlocked();
}

BoardItemSlot* BoardItem::GetSlot(const std::string& key) {
  for (auto& slot : slots)
    if (slot.Key() == key) return &slot;
  return nullptr;
}

void BoardItem::UnlockedItem() {
  if (unLocked) {
    Log::Error("Board Item {}has been unlocked", index);
    return;
  }
  if (!board) {
    Log::Error("Board Item {} unlock refused: no board to pay it", index);
    return;
  }
  if (!std::isfinite(UnlockedCost())) {
    Log::Error("Board Item {} unlock refused: its price is not a number", index);
    return;
  }
  unLocked = true;
  board->Wallet().SpendCoin(UnlockedCost());
  board->CreateNewBoardItem();
  IAnalyticsSink::Instance().SendLogEvent(fmt::format("OPEN_BOARD_{:04d}", index + 1));
  SavePoint::Request("floor unlock");
}

BoardItem::RecordState BoardItem::CurrentRecordState() const {
  RecordState state;
  state.index = index;
  state.unlocked = unLocked;
  state.slotCount = static_cast<int>(slots.size());
  for (size_t i = 0; i < slots.size() && i < state.slots.size(); ++i) {
    const BoardItemSlot& slot = slots[i];
    RecordState::Slot& saved = state.slots[i];
    saved.index = slot.Index();
    if (slot.Looked()) continue;  // an empty slot's record holds no tree
    const PlantTree& planted = *slot.GetPlantTree();
    saved.tree = planted.tree;
    saved.seed = planted.seed;
    saved.bug = planted.bug;
  }
  return state;
}

bool BoardItem::IsRecordOf(const AbstractPersistentData* data) const {
  const auto* record = dynamic_cast<const PersistentData*>(data);
  if (!record || record->unlocked != unLocked || record->slots.size() != slots.size() || record->key != Key())
    return false;
  if (SlotKeysAscend()) {
    // The record lists its slots in key order too: compared side by side, with no look-up.
    auto member = record->slots.begin();
    for (const auto& slot : slots) {
      if (member->first != slot.Key() || !slot.IsRecordOf(member->second.get())) return false;
      ++member;
    }
    return true;
  }
  for (const auto& slot : slots) {
    auto found = record->slots.find(slot.Key());
    if (found == record->slots.end() || !slot.IsRecordOf(found->second.get())) return false;
  }
  return true;
}

std::shared_ptr<AbstractPersistentData> BoardItem::GetPersistentData() {
  auto record = std::make_shared<PersistentData>();
  record->key = Key();
  record->unlocked = unLocked;
  for (const auto& slot : slots) record->slots[slot.Key()] = slot.GetPersistentData();
  return record;
}

void BoardItem::WriteRecordText(RecordTextWriter& out) const {
  static const std::string opening = RecordTextWriter::RecordOpening(PersistentData::Type, "key");
  out.Raw(opening);
  out.String(Key());
  out.Raw(unLocked ? ",\"unlocked\":true,\"slots\":{" : ",\"unlocked\":false,\"slots\":{");
  // The record's map of slots lists them in the order of their keys, the last slot of a key
  // kept; the slots are most often in that order already.
  auto writeSlot = [&](const std::string& key, const BoardItemSlot& slot, bool first) {
    if (!first) out.Raw(",");
    out.String(key);
    out.Raw(":");
    slot.WriteRecordText(out);
  };
  if (SlotKeysAscend()) {
    for (size_t i = 0; i < slots.size(); ++i) writeSlot(slots[i].Key(), slots[i], i == 0);
  } else {
    std::map<std::string, const BoardItemSlot*> ordered;
    for (const auto& slot : slots) ordered[slot.Key()] = &slot;
    for (const auto& [key, slot] : ordered) writeSlot(key, *slot, key == ordered.begin()->first);
  }
  out.Raw("}}");
}

bool BoardItem::SlotKeysAscend() const {
  for (size_t i = 1; i < slots.size(); ++i)
    if (!(slots[i - 1].Key() < slots[i].Key())) return false;
  return true;
}

void BoardItem::BindPersistentData(std::shared_ptr<AbstractPersistentData> data) { BindAsStored(std::move(data)); }

bool BoardItem::BindAsStored(std::shared_ptr<AbstractPersistentData> data) {
  auto record = AbstractPersistentData::Cast<PersistentData>(data);
  try {
    index = std::stoi(record->key);
  } catch (const std::exception&) {
    Log::Error("Board record key {} is not a number", record->key);
  }
  unLocked = record->unlocked;
  // A key not written as the floor writes it, a slot missing or of no record, a slot not as
  // stored: the floor is not its record.
  bool asStored = record->key == Key() && record->slots.size() == slots.size();
  for (auto& slot : slots) {
    auto member = record->slots.find(slot.Key());
    if (member != record->slots.end() && member->second)
      asStored = slot.BindPersistentData(member->second, board ? board->Trees() : nullptr) && asStored;
    else asStored = false;
  }
  return asStored;
}
