#pragma once
// The records of the board, by floor index as decimal text, under "KEY_BoardData".
#include "core/PersistentDataStorage.h"
#include "core/SectionSettings.h"

class BoardStorage : public PersistentDataStorage {
 public:
  BoardStorage() : PersistentDataStorage(SectionSettings::KEY_BoardData) {}
  explicit BoardStorage(Unread unread) : PersistentDataStorage(SectionSettings::KEY_BoardData, unread) {}
};
