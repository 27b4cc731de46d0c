#include "core/PersistentFields.h"

#include <cmath>
#include <limits>

#include "core/PersistentDataFactory.h"

namespace {
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw PersistentDataError("Error reading '" + where + "': " + what);
}

template <class Int>
Int ReadInteger(const PersistentFields::Json& value, const std::string& where) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      auto number = value.get<uint64_t>();
      if (number <= static_cast<uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(number);
    } else {
      auto number = value.get<int64_t>();
      if (number >= std::numeric_limits<Int>::min() && number <= std::numeric_limits<Int>::max())
        return static_cast<Int>(number);
    }
    Fail(where, "integer out of range");
  }
  if (value.is_number_float()) {
    double number = value.get<double>();
    // 3.0 is an integer written by another serializer; 3.5 is not.
    if (std::isfinite(number) && number == std::trunc(number) &&
        number >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        number < -static_cast<double>(std::numeric_limits<Int>::min()))
      return static_cast<Int>(number);
  }
  Fail(where, std::string("expected an integer, got ") + value.type_name());
}
}  // namespace

const PersistentFields::Json* PersistentFields::Member(const char* name) const {
  auto found = reading->find(name);
  return found == reading->end() ? nullptr : &*found;
}

void PersistentFields::operator()(const char* name, int32_t& value) {
  if (writing) {
    (*writing)[name] = value;
  } else if (auto* member = Member(name)) {
    value = ReadInteger<int32_t>(*member, At(name));
  }
}

void PersistentFields::operator()(const char* name, int64_t& value) {
  if (writing) {
    (*writing)[name] = value;
  } else if (auto* member = Member(name)) {
    value = ReadInteger<int64_t>(*member, At(name));
  }
}

void PersistentFields::operator()(const char* name, bool& value) {
  if (writing) {
    (*writing)[name] = value;
  } else if (auto* member = Member(name)) {
    if (!member->is_boolean()) Fail(At(name), std::string("expected a boolean, got ") + member->type_name());
    value = member->get<bool>();
  }
}

void PersistentFields::operator()(const char* name, double& value) {
  if (writing) {
    (*writing)[name] = value;
  } else if (auto* member = Member(name)) {
    if (!member->is_number()) Fail(At(name), std::string("expected a number, got ") + member->type_name());
    value = member->get<double>();
  }
}

void PersistentFields::operator()(const char* name, std::string& value) {
  std::optional<std::string> text = value;
  (*this)(name, text);
  if (!writing) value = text.value_or("");
}

void PersistentFields::operator()(const char* name, std::optional<std::string>& value) {
  if (writing) {
    (*writing)[name] = value ? Json(*value) : Json(nullptr);
  } else if (auto* member = Member(name)) {
    if (member->is_null()) {
      value.reset();
    } else if (member->is_string()) {
      value = member->get<std::string>();
    } else {
      Fail(At(name), std::string("expected a text, got ") + member->type_name());
    }
  }
}

void PersistentFields::operator()(const char* name, std::shared_ptr<AbstractPersistentData>& value) {
  if (writing) {
    (*writing)[name] = WriteRecord(value.get());
  } else if (auto* member = Member(name)) {
    value = ReadRecord(*member, At(name));
  }
}

void PersistentFields::operator()(const char* name, RecordMap& value) {
  if (writing) {
    (*writing)[name] = WriteRecordMap(value);
  } else if (auto* member = Member(name)) {
    value = ReadRecordMap(*member, At(name));
  }
}

std::vector<std::string> PersistentFields::MemberOrder(const char* name) const {
  std::vector<std::string> order;
  if (writing) return order;
  const Json* member = Member(name);
  if (!member || !member->is_object()) return order;
  for (const auto& [key, value] : member->items()) order.push_back(key);
  return order;
}

PersistentFields::Json PersistentFields::WriteRecord(AbstractPersistentData* record) {
  if (!record) return Json(nullptr);
  Json object = Json::object();
  object[TypeMember] = std::string(record->TypeName());
  PersistentFields writer(nullptr, &object, std::string(record->TypeName()));
  record->Fields(writer);
  return object;
}

std::shared_ptr<AbstractPersistentData> PersistentFields::ReadRecord(const Json& object, const std::string& where) {
  if (object.is_null()) return nullptr;
  if (!object.is_object()) Fail(where, std::string("expected a record object, got ") + object.type_name());
  auto type = object.find(TypeMember);
  if (type == object.end() || !type->is_string()) Fail(where, "the record names no \"$type\"");
  const auto& typeName = type->get_ref<const std::string&>();
  auto record = PersistentDataFactory::Create(typeName);
  if (!record) Fail(where, "no record class is named \"" + typeName + "\"");
  PersistentFields reader(&object, nullptr, where);
  record->Fields(reader);
  return record;
}

PersistentFields::Json PersistentFields::WriteRecordMap(RecordMap& records) {
  // The map's keys are unique, so members are appended without the ordered object's linear
  // look-up: writing a board of n floors stays linear in n.
  Json object = Json::object();
  auto& members = object.get_ref<Json::object_t&>();
  members.reserve(records.size());
  for (auto& [key, record] : records) members.emplace_back(key, WriteRecord(record.get()));
  return object;
}

PersistentFields::RecordMap PersistentFields::ReadRecordMap(const Json& object, const std::string& where) {
  RecordMap records;
  if (object.is_null()) return records;
  if (!object.is_object()) Fail(where, std::string("expected an object of records, got ") + object.type_name());
  for (const auto& [key, value] : object.items()) {
    auto record = ReadRecord(value, where + "." + key);
    if (record) records[key] = std::move(record);
  }
  return records;
}
