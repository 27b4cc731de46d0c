/*
 * Holds the unlock rules of one floor and moves the floor to and from its stored record. Saving
 * has two forms, a record object and text written directly, which must describe the same record.
 * Loading has two as well: BindAsStored takes what it can and reports whether the floor matches,
 * while BindExactRecord accepts just the layout a save writes and otherwise leaves the floor
 * unchanged. A change to the record's members therefore touches all of these.
 */
#include "board/BoardItem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

#include "board/BoardManager.h"
#include "core/GameController.h"
#include "core/SavePoint.h"
#include "economy/Formula.h"
#include "economy/IAnalyticsSink.h"
#include "economy/LevelManager.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "platform/log/Log.h"

namespace {
using Node = DocumentTree::Node;
using Kind = DocumentTree::Kind;

// The members of `object` when they are exactly `names`, in that order.
template <size_t N>
bool ExactMembers(const DocumentTree& document, const Node& object, const std::array<std::string_view, N>& names,
                  std::array<const Node*, N>& members) {
  if (object.kind != Kind::Object) return false;
  size_t count = 0;
  bool exact = true;
  // The walk goes on after a mismatch, and the bound on count keeps a longer object from writing
  // past the array. On false, members may be partly filled or null and must not be read.
  document.ForEachChild(object, [&](const Node& member) {
    if (count < N && document.Key(member) == names[count]) members[count] = &member;
    else exact = false;
    ++count;
  });
  return exact && count == N;
}

bool IsText(const DocumentTree& document, const Node* node, std::string_view text) {
  return node->kind == Kind::String && document.Text(*node) == text;
}

// A stored generation within 0..highest, read as an integer of either sign.
bool GenerationWithin(const Node& node, int highest, int& seed) {
  // highest must not be negative: cast to uint64_t, -1 would let huge values through. Unsigned
  // values are compared before the cast to int64_t, which could otherwise turn them negative.
  int64_t value = 0;
  if (node.kind == Kind::Integer) value = node.integer;
  else if (node.kind == Kind::Unsigned && node.unsignedInteger <= static_cast<uint64_t>(highest))
    value = static_cast<int64_t>(node.unsignedInteger);
  else return false;
  if (value < 0 || value > highest) return false;
  seed = static_cast<int>(value);
  return true;
}

// Searched with memchr: a board's records are megabytes of text.
bool Holds(std::string_view text, char c) { return std::memchr(text.data(), c, text.size()) != nullptr; }

// A "-" just after a ":" (a negative number: the only one in range is "-0"); the ids' dashes stand
// inside their texts.
bool HoldsNegativeNumber(std::string_view text) {
  // Finds the dash in "seed":-0 but passes over one in "oak-1". A text holding ":-" is also
  // reported, which merely makes the caller print the record instead of copying it.
  for (size_t at = text.find('-'); at != std::string_view::npos; at = text.find('-', at + 1))
    if (at > 0 && text[at - 1] == ':') return true;
  return false;
}

bool ReadExactSlot(const DocumentTree& document, const Node& slot, const TreeManager* catalogue,
                   BoardItem::StoredSlot& read) {
  static constexpr std::array<std::string_view, 2> slotMembers{PersistentFields::TypeMember, "plantTree"};
  static constexpr std::array<std::string_view, 3> treeMembers{PersistentFields::TypeMember, "seed", "bug"};
  std::array<const Node*, 2> members{};
  if (!ExactMembers(document, slot, slotMembers, members) ||
      !IsText(document, members[0], BoardItemSlot::PersistentData::Type) || members[1]->kind != Kind::Object)
    return false;
  int trees = 0;
  // Stays true when plantTree has no members: that is an empty slot, and read.type stays null to
  // say so. A second tree, or a tree with no catalogue to look it up in, fails the slot.
  bool exact = true;
  document.ForEachChild(*members[1], [&](const Node& tree) {
    if (++trees > 1 || !catalogue) {
      exact = false;
      return;
    }
    std::array<const Node*, 3> fields{};
    // The member's name is the tree's key in the catalogue, and an unknown one fails the slot.
    // With a MaxSeed() of 3, seeds 0 to 4 pass.
    read.type = catalogue->FindTree(document.Key(tree));
    // A planted tree is at most one generation past its type.
    exact = read.type && ExactMembers(document, tree, treeMembers, fields) &&
            IsText(document, fields[0], PlantTree::PersistentData::Type) &&
            GenerationWithin(*fields[1], std::max(read.type->MaxSeed() + 1, 0), read.seed) &&
            fields[2]->kind == Kind::Boolean;
    if (exact) read.bug = fields[2]->boolean;
  });
  return exact;
}
}  // namespace

// Floors 0 and 1 are open from the start; the slots are numbered from 0 in order, which
// HasItsFourSlots later relies on.
BoardItem::BoardItem(int index, BoardManager* board) : index(index), unLocked(index < 2), board(board) {
  slots.reserve(SlotCount);
  for (int i = 0; i < SlotCount; ++i) slots.emplace_back(i);
}

// Floor 2 opens at level 20, floor 5 at level 80. BoardData::MostFloorsAtLevel counts by the same
// rule, so the two must change together.
int BoardItem::LevelUnlocked() const { return index < 2 ? 0 : 20 * index - 20; }

// Grows with the fourth power of the index: before the multiplier and rounding, floor 2 costs 16 *
// 2500 = 40,000 and floor 3 costs 81 * 2500 = 202,500.
double BoardItem::UnlockedCost() const {
  return Formula::Round(std::pow(static_cast<double>(index), 4.0) * 2500.0 * Formula::PriceMultiplier());
}

// Floor 0 has no floor before it to wait for, and without a board there is none to ask, so both
// count as next.
bool BoardItem::IsNextToUnlock() const {
  if (index <= 0 || !board) return true;
  const auto& floors = board->BoardItems();
  return index - 1 >= static_cast<int>(floors.size()) || floors[index - 1]->UnLocked();
}

bool BoardItem::CanUnlock() const {
  if (unLocked) return false;
  if (!board) return false;
  const double cost = UnlockedCost();
  // The finite test is needed on its own: an infinite balance would satisfy >= against an infinite
  // price.
  return std::isfinite(cost) && board->Wallet().GetCoin() >= cost &&
         board->Level().CurrentLevel().Index() >= LevelUnlocked();
}

BoardItemSlot* BoardItem::GetSlot(const std::string& key) {
  for (auto& slot : slots)
    if (slot.Key() == key) return &slot;
  return nullptr;
}

// Checks neither coins nor level, so CanUnlock has to be asked beforehand. The refusals here come
// before any change, leaving floor and balance as they were.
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
  // The event counts floors from 1: index 2 is sent as OPEN_BOARD_0003.
  IAnalyticsSink::Instance().SendLogEvent(fmt::format("OPEN_BOARD_{:04d}", index + 1));
  // Asked for last, so the open floor, the coins spent and the added floor are all in place for
  // the save.
  SavePoint::Request("floor unlock");
}

// Copies plain values and the tree pointers, without building a record. slotCount keeps the
// floor's real number of slots, even where the fixed array holds fewer.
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
    // The sizes were found equal above, so member cannot run past the end of the record's slots.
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

// Prints what GetPersistentData would hold, without building the record; a member added to one
// must be added to the other in the same place.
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
    // Assignment lets a later slot replace an earlier one of the same key, as in
    // GetPersistentData.
    for (const auto& slot : slots) ordered[slot.Key()] = &slot;
    for (const auto& [key, slot] : ordered) writeSlot(key, *slot, key == ordered.begin()->first);
  }
  out.Raw("}}");
}

// Compares the keys as text, where "10" comes before "2", so rising numbers alone are not enough.
// Equal keys also give false, which sends duplicates to the slower paths with a map.
bool BoardItem::SlotKeysAscend() const {
  for (size_t i = 1; i < slots.size(); ++i)
    if (!(slots[i - 1].Key() < slots[i].Key())) return false;
  return true;
}

void BoardItem::BindPersistentData(std::shared_ptr<AbstractPersistentData> data) { BindAsStored(std::move(data)); }

// Binds as much of the record as it can and returns whether the floor now stands as stored; false
// does not mean that nothing was changed.
bool BoardItem::BindAsStored(std::shared_ptr<AbstractPersistentData> data) {
  auto record = AbstractPersistentData::Cast<PersistentData>(data);
  try {
    // std::stoi also reads "03" or "3x" as 3; the comparison with Key() below reports such a key
    // as not as stored. A key that is no number leaves the index unchanged.
    index = std::stoi(record->key);
  } catch (const std::exception&) {
    Log::Error("Board record key {} is not a number", record->key);
  }
  unLocked = record->unlocked;
  // A key not written as the floor writes it, a slot missing or of no record, a slot not as
  // stored: the floor is not its record.
  bool asStored = record->key == Key() && record->slots.size() == slots.size();
  for (auto& slot : slots) {
    // The slot's bind stands to the left of &&, so later slots are still bound after one has
    // failed.
    auto member = record->slots.find(slot.Key());
    if (member != record->slots.end() && member->second)
      asStored = slot.BindPersistentData(member->second, board ? board->Trees() : nullptr) && asStored;
    else asStored = false;
  }
  return asStored;
}

// Meant for a record that BindExactRecord has accepted for this floor: the copied text is taken
// from the document, not from the floor's present state.
void BoardItem::AppendExactRecordText(const DocumentTree& document, const DocumentTree::Node& record,
                                      std::string& text) const {
  // Its members being those a save writes, in its order, the stored text is the printed one unless
  // it has spaces, escapes, a member given twice or a "-0".
  const std::string_view stored = document.Source(record);
  const bool compact = !Holds(stored, ' ') && !Holds(stored, '\n') && !Holds(stored, '\t') && !Holds(stored, '\r') &&
                       !HoldsNegativeNumber(stored);
  if (compact && document.IsPlain(record)) {
    text.append(stored);
    return;
  }
  RecordTextWriter out(text);
  WriteRecordText(out);
}

// The floor's index must be right beforehand, since the stored key is compared with Key() and not
// read into it.
bool BoardItem::BindExactRecord(const DocumentTree& document, const DocumentTree::Node& record) {
  static constexpr std::array<std::string_view, 4> floorMembers{PersistentFields::TypeMember, "key", "unlocked",
                                                                "slots"};
  static constexpr std::array<std::string_view, SlotCount> slotKeys{"0", "1", "2", "3"};
  std::array<const Node*, 4> members{};
  if (!ExactMembers(document, record, floorMembers, members) || !IsText(document, members[0], PersistentData::Type) ||
      !IsText(document, members[1], Key()) || members[2]->kind != Kind::Boolean)
    return false;
  std::array<const Node*, SlotCount> slotRecords{};
  if (!ExactMembers(document, *members[3], slotKeys, slotRecords)) return false;
  const TreeManager* catalogue = board ? board->Trees() : nullptr;
  StoredSlots read{};
  // Records are matched to slots by position from here on, so slot i has to carry index i.
  if (!HasItsFourSlots()) return false;
  for (size_t i = 0; i < SlotCount; ++i)
    if (!ReadExactSlot(document, *slotRecords[i], catalogue, read[i])) return false;
  // Checked whole: only now does the floor change.
  BindExact(members[2]->boolean, read);
  return true;
}

bool BoardItem::HasItsFourSlots() const {
  if (slots.size() != SlotCount) return false;
  for (size_t i = 0; i < SlotCount; ++i)
    if (slots[i].Index() != static_cast<int>(i)) return false;
  return true;
}

void BoardItem::BindExact(bool unlocked, const StoredSlots& stored) {
  unLocked = unlocked;
  for (size_t i = 0; i < SlotCount; ++i) {
    // A null type marks a record without a tree; the slot is left as it is, not emptied.
    if (!stored[i].type) continue;
    auto planted = std::make_shared<PlantTree>(stored[i].type, stored[i].seed);
    // Set before AddTree, so the slot receives the tree with its bug state already in place.
    planted->bug = stored[i].bug;
    slots[i].AddTree(std::move(planted));
  }
}
