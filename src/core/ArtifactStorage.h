#pragma once
// The records of the artifact catalogue, by artifact id, under "KEY_ArtifactData".
#include "core/PersistentDataStorage.h"
#include "core/SectionSettings.h"

class ArtifactStorage : public PersistentDataStorage {
 public:
  ArtifactStorage() : PersistentDataStorage(SectionSettings::KEY_ArtifactData) {}
};
