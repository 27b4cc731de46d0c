#pragma once
// Creates records by their "$type" name when a document is read.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/AbstractPersistentData.h"

class PersistentDataFactory {
 public:
  using Maker = std::function<std::shared_ptr<AbstractPersistentData>()>;

  // Returns true so that it can initialise a static; registering a name again keeps the first.
  static bool Register(std::string typeName, Maker make);
  template <class T>
  static bool Register() {
    return Register(std::string(T::Type), [] { return std::make_shared<T>(); });
  }
  static bool IsRegistered(std::string_view typeName);
  // A fresh record of the named class, or null when no class has that name.
  static std::shared_ptr<AbstractPersistentData> Create(std::string_view typeName);
};
