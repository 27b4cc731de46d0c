#pragma once
// Base of every saved record. A record is a plain class with public fields that lists them in
// Fields(); derive from PersistentRecord<YourRecord> to give it its type name and registration.
#include <memory>
#include <string_view>
#include <typeinfo>

class PersistentFields;

class AbstractPersistentData {
 public:
  virtual ~AbstractPersistentData() = default;

  // The "$type" of the record in a document: "Owner+Record".
  virtual std::string_view TypeName() const = 0;
  // Reads or writes every field by name (the visitor knows which).
  virtual void Fields(PersistentFields& fields) = 0;

  // The record as the class its owner expects; a record of any other class is refused with
  // std::bad_cast, so BindPersistentData can never take state from a foreign record.
  template <class T>
  static std::shared_ptr<T> Cast(const std::shared_ptr<AbstractPersistentData>& data) {
    auto typed = std::dynamic_pointer_cast<T>(data);
    if (!typed) throw std::bad_cast();
    return typed;
  }
};
