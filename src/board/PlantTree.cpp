/*
 * Works out what a planted tree yields and turns it to and from its stored record. Output comes
 * from the type's current level and this tree's own generation, then a random multiplier. The
 * record holds just the generation and the bug mark, so the type must come from the constructor.
 */
#include "board/PlantTree.h"

#include <algorithm>

#include "economy/Formula.h"
#include "economy/Tree.h"
#include "platform/log/Log.h"

bool PlantTree::Planting() const {
  if (!tree) return false;
  // With the type at generation 2, a tree of generation 3 is pending while plantting is set.
  return seed == std::max(tree->upgrader.seed + 1, 0) && tree->plantting;
}

int PlantTree::CurrentLevel() const {
  // With the type at generation 2, a tree of generation 1 gives maxLevel, and one of 2 or 3 the
  // type's current level.
  return seed < tree->upgrader.seed ? tree->upgrader.maxLevel : tree->upgrader.CurrentLevel();
}

SpecialNumber PlantTree::GetOxigen() const { return Draw(BaseOxigen()); }

double PlantTree::BaseOxigen() const { return tree->GetCurrentEffectiveDps(tree->upgrader.CurrentLevel(), seed); }

SpecialNumber PlantTree::Draw(double baseOxigen) {
  const SpecialNumber multiplier = Formula::PlantTreeOxigenProduction();
  return SpecialNumber(baseOxigen * multiplier.value, multiplier.isCritical);
}

double PlantTree::GetOxigenForScareScrowBooster() const {
  return tree->GetCurrentEffectiveDps(tree->upgrader.CurrentLevel(), seed);
}

double PlantTree::GetOxigenSellTree() const { return tree->GetOxigenSellTree(tree->upgrader.CurrentLevel(), seed); }

std::shared_ptr<AbstractPersistentData> PlantTree::GetPersistentData() const {
  auto record = std::make_shared<PersistentData>();
  record->seed = seed;
  record->bug = bug;
  return record;
}

void PlantTree::WriteRecordText(RecordTextWriter& out) const {
  static const std::string opening = RecordTextWriter::RecordOpening(PersistentData::Type, "seed");
  // Member order and punctuation must match what ReadSlot expects, or the board's exact reading
  // declines the document.
  out.Raw(opening);
  out.Integer(seed);
  out.Raw(bug ? ",\"bug\":true}" : ",\"bug\":false}");
}

bool PlantTree::IsRecordOf(const AbstractPersistentData* data) const {
  // The cast gives null for a null pointer or another record type, and the answer is then false.
  const auto* record = dynamic_cast<const PersistentData*>(data);
  return record && record->seed == seed && record->bug == bug;
}

bool PlantTree::BindPersistentData(std::shared_ptr<AbstractPersistentData> data) {
  auto record = AbstractPersistentData::Cast<PersistentData>(data);
  // A planted tree is at most one generation past its type.
  const int highest = tree ? tree->MaxSeed() + 1 : record->seed;
  seed = std::clamp(record->seed, 0, std::max(highest, 0));
  if (seed != record->seed)
    Log::Error("Planted tree: stored generation {} is out of range; read as {}", record->seed, seed);
  bug = record->bug;
  return seed == record->seed;
}
