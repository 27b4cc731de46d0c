#pragma once
// One floor of the board: its index from the bottom, its lock and its four slots.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardItemSlot.h"
#include "core/AbstractPersistentData.h"
#include "core/DocumentTree.h"
#include "core/IDataPersistent.h"
#include "core/PersistentRecord.h"

class BoardManager;
class Tree;

class BoardItem : public IDataPersistent {
 public:
  class PersistentData : public PersistentRecord<PersistentData> {
   public:
    static constexpr const char* Type = "BoardItem+PersistentData";
    std::string key;
    bool unlocked = false;
    PersistentFields::RecordMap slots;
    void Fields(PersistentFields& f) override {
      f("key", key);
      f("unlocked", unlocked);
      f("slots", slots);
    }
  };

  static constexpr int SlotCount = 4;

  // Everything the floor's record is made of, so a save can tell cheaply whether the floor
  // changed since its record was last made. Keep it in step with GetPersistentData.
  struct RecordState {
    struct Slot {
      int index = 0;
      const Tree* tree = nullptr;  // the planted tree's type; null for an empty slot
      int32_t seed = 0;
      bool bug = false;
      bool operator==(const Slot&) const = default;
    };
    int index = 0;
    bool unlocked = false;
    int slotCount = 0;
    std::array<Slot, SlotCount> slots{};
    bool operator==(const RecordState&) const = default;
  };

  // One slot's tree as an exact stored record holds it; no type for an empty slot.
  struct StoredSlot {
    Tree* type = nullptr;
    int seed = 0;
    bool bug = false;
  };
  using StoredSlots = std::array<StoredSlot, SlotCount>;

  // Four empty slots; the lowest two floors start unlocked. The board that owns the floor pays
  // for its unlock; a floor without one can't be unlocked.
  explicit BoardItem(int index, BoardManager* board = nullptr);

  int Index() const { return index; }
  void Index(int value) { index = value; }
  bool UnLocked() const { return unLocked; }
  void UnLocked(bool value) { unLocked = value; }
  std::vector<BoardItemSlot>& Slots() { return slots; }
  const std::vector<BoardItemSlot>& Slots() const { return slots; }

  std::string Key() const override { return std::to_string(index); }
  // The player level from which the floor may be unlocked.
  int LevelUnlocked() const;
  double UnlockedCost() const;
  // Floors open in order: the floor below this one is open (the lowest floor has none below).
  bool IsNextToUnlock() const;
  bool CanUnlock() const;

  BoardItemSlot* GetSlot(const std::string& key);
  // Unlocks the floor, pays for it and adds a locked floor on top. Refused (and logged) without
  // a board and its wallet: an unlock is never free.
  void UnlockedItem();

  RecordState CurrentRecordState() const;
  // Whether `record` is the record GetPersistentData would make now.
  bool IsRecordOf(const AbstractPersistentData* record) const;
  std::shared_ptr<AbstractPersistentData> GetPersistentData() override;
  // Prints the record GetPersistentData would make, byte for byte as PersistentFields prints it,
  // straight from the floor: a save makes no record objects. Throws PersistentDataError on a
  // text that is not UTF-8.
  void WriteRecordText(RecordTextWriter& out) const;
  void BindPersistentData(std::shared_ptr<AbstractPersistentData> data) override;
  // The same; true when the floor now is what the record holds (IsRecordOf would say so), found
  // as it binds rather than by comparing again.
  bool BindAsStored(std::shared_ptr<AbstractPersistentData> data);
  // Binds the floor straight from its stored record's node, with no record object made, when the
  // node is exactly what WriteRecordText prints (its members, their types and order, each tree of
  // a known type and its generation in range): the floor is then what the record holds, and
  // reading it through BindAsStored would have reported nothing. False, with the floor untouched,
  // for any other node, which is left to BindAsStored.
  bool BindExactRecord(const DocumentTree& document, const DocumentTree::Node& record);
  // Whether the floor still has its four slots in order, as a floor bound from an exact record
  // must (a floor just made has).
  bool HasItsFourSlots() const;
  // Binds the floor to what an exact record holds, already checked whole (as BindExactRecord
  // checks it): the lock and the trees.
  void BindExact(bool unlocked, const StoredSlots& stored);
  // After BindExactRecord took `record`: appends the floor's record text to `text`, as it stands in
  // the document when it is written exactly as WriteRecordText prints it, else printed.
  void AppendExactRecordText(const DocumentTree& document, const DocumentTree::Node& record, std::string& text) const;

 private:
  // Whether the slots' keys are in their text order, each once.
  bool SlotKeysAscend() const;

  int index;
  bool unLocked;
  std::vector<BoardItemSlot> slots;
  BoardManager* board;
};
