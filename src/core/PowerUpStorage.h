#pragma once
// The records of the booster catalogue, by booster key, under "KEY_PowerUpData".
#include "core/PersistentDataStorage.h"
#include "core/SectionSettings.h"

class PowerUpStorage : public PersistentDataStorage {
 public:
  PowerUpStorage() : PersistentDataStorage(SectionSettings::KEY_PowerUpData) {}
};
