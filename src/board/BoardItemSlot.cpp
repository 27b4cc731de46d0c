#include "board/BoardItemSlot.h"

#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "platform/log/Log.h"

void BoardItemSlot::RemoveTree() {
  if (plantTree) plantTree->tree = nullptr;
}

void BoardItemSlot::ChangedIndex(const std::string& newIndex) {
  try {
    index = std::stoi(newIndex);
  } catch (const std::exception&) {
    Log::Error("Slot index {} is not a number", newIndex);
  }
}

std::shared_ptr<AbstractPersistentData> BoardItemSlot::GetPersistentData() const {
  auto record = std::make_shared<PersistentData>();
  if (plantTree && plantTree->tree) record->plantTree[plantTree->tree->idString] = plantTree->GetPersistentData();
  return record;
}

void BoardItemSlot::BindPersistentData(std::shared_ptr<AbstractPersistentData> data, const TreeManager* catalogue) {
  auto record = AbstractPersistentData::Cast<PersistentData>(data);
  for (const auto& [treeId, treeRecord] : record->plantTree) {
    Tree* type = catalogue ? catalogue->GetTree(treeId) : nullptr;
    auto planted = std::make_shared<PlantTree>(type);
    plantTree = planted;
    if (treeRecord) planted->BindPersistentData(treeRecord);
  }
}
