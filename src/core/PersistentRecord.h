#pragma once
// The base a record class derives from:
//
//   struct PersistentData : PersistentRecord<PersistentData> {
//     static constexpr const char* Type = "Tree+PersistentData";
//     bool plantting = false;
//     std::shared_ptr<AbstractPersistentData> upgraderData;
//     void Fields(PersistentFields& f) override { f("plantting", plantting); f("upgraderData", upgraderData); }
//   };
//
// The class registers itself under Type, so documents naming it can be read.
#include <memory>
#include <string>
#include <string_view>

#include "core/AbstractPersistentData.h"
#include "core/PersistentDataFactory.h"
#include "core/PersistentFields.h"

template <class Derived>
class PersistentRecord : public AbstractPersistentData {
 public:
  std::string_view TypeName() const override { return Derived::Type; }

 protected:
  PersistentRecord() { (void)registered; }

 private:
  static inline const bool registered = PersistentDataFactory::Register<Derived>();
};
