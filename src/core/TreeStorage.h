#pragma once
// The records of the tree catalogue, by tree id, under "KEY_TreeData".
#include "core/PersistentDataStorage.h"
#include "core/SectionSettings.h"

class TreeStorage : public PersistentDataStorage {
 public:
  TreeStorage() : PersistentDataStorage(SectionSettings::KEY_TreeData) {}
};
