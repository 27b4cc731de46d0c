/*
 * Turns a slot's planted tree into its stored record and back, and empties the slot on a sale. The
 * record object, the printed text and the comparison must all describe the same content, so a
 * change to one needs the other two. Binding looks the tree's type up by id and reports whether
 * the slot now equals the record.
 */
#include "board/BoardItemSlot.h"

#include "economy/Tree.h"
#include "economy/TreeManager.h"
#include "platform/log/Log.h"

void BoardItemSlot::RemoveTree() {
  if (plantTree) plantTree->tree = nullptr;
}

void BoardItemSlot::ChangedIndex(const std::string& newIndex) {
  try {
    // std::stoi takes a leading number, so "3x" gives 3; text it throws on leaves the index as it
    // was.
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

void BoardItemSlot::WriteRecordText(RecordTextWriter& out) const {
  static const std::string opening = RecordTextWriter::RecordOpening(PersistentData::Type, "plantTree");
  out.Raw(opening);
  out.BeginObject();
  if (!Looked()) {
    out.String(plantTree->tree->idString);
    out.Raw(":");
    plantTree->WriteRecordText(out);
  }
  out.Raw("}}");
}

bool BoardItemSlot::IsRecordOf(const AbstractPersistentData* data) const {
  const auto* record = dynamic_cast<const PersistentData*>(data);
  if (!record) return false;
  if (Looked()) return record->plantTree.empty();
  if (record->plantTree.size() != 1) return false;
  const auto& [treeId, tree] = *record->plantTree.begin();
  return treeId == plantTree->tree->idString && plantTree->IsRecordOf(tree.get());
}

bool BoardItemSlot::BindPersistentData(std::shared_ptr<AbstractPersistentData> data, const TreeManager* catalogue) {
  auto record = AbstractPersistentData::Cast<PersistentData>(data);
  // An empty record removes nothing, so it matches only a slot that was already empty.
  if (record->plantTree.empty()) return Looked();
  // A slot holds one tree: of several records, the first the document lists is kept.
  auto kept = record->plantTree.begin();
  // A record read with one tree lists no order, so begin() stands; an order of b, a keeps b.
  for (const std::string& treeId : record->plantTreeOrder) {
    auto found = record->plantTree.find(treeId);
    if (found == record->plantTree.end()) continue;
    kept = found;
    break;
  }
  if (record->plantTree.size() > 1)
    Log::Warning("Slot {} holds {} tree records: {} kept", index, record->plantTree.size(), kept->first);
  const auto& [treeId, treeRecord] = *kept;
  Tree* type = catalogue ? catalogue->GetTree(treeId) : nullptr;
  auto planted = std::make_shared<PlantTree>(type);
  const bool treeAsStored = treeRecord && planted->BindPersistentData(treeRecord);
  // Assigned only after binding, so a record that throws leaves the slot's earlier tree in place.
  plantTree = planted;
  // A record of several trees, of an unknown type or of a generation out of range is not
  // what the slot now holds.
  return record->plantTree.size() == 1 && type && treeAsStored;
}
