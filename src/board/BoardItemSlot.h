#pragma once
// One of the four slots of a floor; holds at most one planted tree.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/PlantTree.h"
#include "core/AbstractPersistentData.h"
#include "core/PersistentRecord.h"

class TreeManager;

class BoardItemSlot {
 public:
  class PersistentData : public PersistentRecord<PersistentData> {
   public:
    static constexpr const char* Type = "BoardItemSlot+PersistentData";
    // Empty for an empty slot, else one member: tree type id -> planted tree record.
    PersistentFields::RecordMap plantTree;
    // Not stored: the tree ids of "plantTree" in the order the document lists them.
    std::vector<std::string> plantTreeOrder;
    void Fields(PersistentFields& f) override {
      f("plantTree", plantTree);
      // Only a slot holding several tree records needs their order.
      if (f.IsReading() && plantTree.size() > 1) plantTreeOrder = f.MemberOrder("plantTree");
    }
  };

  explicit BoardItemSlot(int index) : index(index) {}

  int Index() const { return index; }
  void Index(int value) { index = value; }
  std::string Key() const { return std::to_string(index); }
  const std::shared_ptr<PlantTree>& GetPlantTree() const { return plantTree; }
  // Empty when no planted tree stands here or the one here has no type (sold, unknown id).
  bool Looked() const { return !plantTree || !plantTree->tree; }

  void AddTree(std::shared_ptr<PlantTree> tree) { plantTree = std::move(tree); }
  // Selling keeps the record in the slot, without its type.
  void RemoveTree();
  void ChangedIndex(const std::string& newIndex);

  std::shared_ptr<AbstractPersistentData> GetPersistentData() const;
  // Prints the record GetPersistentData would make, byte for byte, with no record made.
  void WriteRecordText(RecordTextWriter& out) const;
  // Whether `record` is the record GetPersistentData would make now.
  bool IsRecordOf(const AbstractPersistentData* record) const;
  // The planted tree's type is looked up in `catalogue`; without one the tree has no type. True
  // when the slot now is what the record holds, as IsRecordOf would find it.
  bool BindPersistentData(std::shared_ptr<AbstractPersistentData> data, const TreeManager* catalogue);

 private:
  int index;
  std::shared_ptr<PlantTree> plantTree;
};
