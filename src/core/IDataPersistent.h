#pragma once
// Implemented by every content object that saves state: it makes a fresh record of its state and
// takes its state back from a record of its own class (others are refused with std::bad_cast).
#include <memory>
#include <string>

#include "core/AbstractPersistentData.h"

class IDataPersistent {
 public:
  virtual ~IDataPersistent() = default;
  virtual std::string Key() const = 0;
  virtual std::shared_ptr<AbstractPersistentData> GetPersistentData() = 0;
  virtual void BindPersistentData(std::shared_ptr<AbstractPersistentData> data) = 0;
};
