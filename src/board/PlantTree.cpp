#include "board/PlantTree.h"

#include <algorithm>

#include "economy/Formula.h"
#include "economy/Tree.h"

bool PlantTree::Planting() const {
  if (!tree) return false;
  return seed == std::max(tree->upgrader.seed + 1, 0) && tree->plantting;
}

int PlantTree::CurrentLevel() const {
  return seed < tree->upgrader.seed ? tree->upgrader.maxLevel : tree->upgrader.CurrentLevel();
}

SpecialNumber PlantTree::GetOxigen() const {
  SpecialNumber multiplier = Formula::PlantTreeOxigenProduction();
  double base = tree->GetCurrentEffectiveDps(tree->upgrader.CurrentLevel(), seed);
  return SpecialNumber(base * multiplier.value, multiplier.isCritical);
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

void PlantTree::BindPersistentData(std::shared_ptr<AbstractPersistentData> data) {
  auto record = AbstractPersistentData::Cast<PersistentData>(data);
  seed = record->seed;
  bug = record->bug;
}
