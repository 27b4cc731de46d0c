#include "core/PersistentFields.h"

#include <cmath>
#include <limits>

#include "core/PersistentDataError.h"
#include "core/PersistentDataFactory.h"
#include "platform/resources/JsonDepth.h"

namespace {
std::string Got(const PersistentFields::Json& value) { return value.type_name(); }

template <class Int>
std::optional<Int> ReadInteger(const PersistentFields::Json& value, std::string* problem) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      auto number = value.get<uint64_t>();
      if (number <= static_cast<uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(number);
    } else {
      auto number = value.get<int64_t>();
      if (number >= std::numeric_limits<Int>::min() && number <= std::numeric_limits<Int>::max())
        return static_cast<Int>(number);
    }
    *problem = "integer out of range";
    return std::nullopt;
  }
  if (value.is_number_float()) {
    double number = value.get<double>();
    // 3.0 is an integer written by another serializer; 3.5 is not.
    if (std::isfinite(number) && number == std::trunc(number) &&
        number >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        number < -static_cast<double>(std::numeric_limits<Int>::min()))
      return static_cast<Int>(number);
  }
  *problem = "expected an integer, got " + (value.is_number_float() ? value.dump() : Got(value));
  return std::nullopt;
}
}  // namespace

void PersistentFields::Problem(const std::string& at, const std::string& what) const {
  std::string text = "Error reading '" + at + "': " + what;
  if (problems) problems->push_back(text);
}

PersistentFields::Json PersistentFields::ParseDocument(const std::string& text) {
  if (!JsonDepth::WithinLimit(text))
    throw PersistentDataError("the document nests deeper than " + std::to_string(JsonDepth::Limit) + " levels");
  return Json::parse(text);
}

const PersistentFields::Json* PersistentFields::Member(const char* name) const {
  auto found = reading->find(name);
  return found == reading->end() ? nullptr : &*found;
}

void PersistentFields::operator()(const char* name, int32_t& value) {
  if (writing) {
    writing->Member(name);
    writing->Integer(value);
  } else if (auto* member = Member(name)) {
    std::string problem;
    if (auto number = ReadInteger<int32_t>(*member, &problem)) value = *number;
    else Problem(At(name), problem);
  }
}

void PersistentFields::operator()(const char* name, int64_t& value) {
  if (writing) {
    writing->Member(name);
    writing->Integer(value);
  } else if (auto* member = Member(name)) {
    std::string problem;
    if (auto number = ReadInteger<int64_t>(*member, &problem)) value = *number;
    else Problem(At(name), problem);
  }
}

void PersistentFields::operator()(const char* name, bool& value) {
  if (writing) {
    writing->Member(name);
    writing->Bool(value);
  } else if (auto* member = Member(name)) {
    if (member->is_boolean()) value = member->get<bool>();
    else Problem(At(name), "expected a boolean, got " + Got(*member));
  }
}

void PersistentFields::operator()(const char* name, double& value) {
  if (writing) {
    writing->Member(name);
    writing->Double(value);
  } else if (auto* member = Member(name)) {
    if (member->is_number()) value = member->get<double>();
    else Problem(At(name), "expected a number, got " + Got(*member));
  }
}

void PersistentFields::operator()(const char* name, std::string& value) {
  std::optional<std::string> text = value;
  (*this)(name, text);
  if (!writing) value = text.value_or("");
}

void PersistentFields::operator()(const char* name, std::optional<std::string>& value) {
  if (writing) {
    writing->Member(name);
    if (value) writing->String(*value);
    else writing->Null();
  } else if (auto* member = Member(name)) {
    if (member->is_null()) {
      value.reset();
    } else if (member->is_string()) {
      value = member->get<std::string>();
    } else {
      Problem(At(name), "expected a text, got " + Got(*member));
    }
  }
}

void PersistentFields::operator()(const char* name, std::shared_ptr<AbstractPersistentData>& value) {
  if (writing) {
    writing->Member(name);
    WriteRecord(value.get(), *writing);
  } else if (auto* member = Member(name)) {
    value = ReadRecord(*member, At(name), problems);
  }
}

void PersistentFields::operator()(const char* name, RecordMap& value) {
  if (writing) {
    writing->Member(name);
    WriteRecordMap(value, *writing);
  } else if (auto* member = Member(name)) {
    value = ReadRecordMap(*member, At(name), problems);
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

void PersistentFields::WriteRecord(AbstractPersistentData* record, RecordTextWriter& out) {
  if (!record) {
    out.Null();
    return;
  }
  out.BeginObject();
  out.Member(TypeMember);
  out.String(record->TypeName());
  PersistentFields writer(nullptr, &out, std::string(), nullptr);
  record->Fields(writer);
  out.EndObject();
}

PersistentFields::Json PersistentFields::WriteRecord(AbstractPersistentData* record) {
  std::string text;
  RecordTextWriter out(text);
  WriteRecord(record, out);
  return Json::parse(text);
}

std::shared_ptr<AbstractPersistentData> PersistentFields::ReadRecord(const Json& object, const std::string& where,
                                                                     Problems* problems) {
  PersistentFields context(nullptr, nullptr, where, problems);
  if (object.is_null()) return nullptr;
  if (!object.is_object()) {
    context.Problem(where, "expected a record object, got " + Got(object));
    return nullptr;
  }
  auto type = object.find(TypeMember);
  if (type == object.end() || !type->is_string()) {
    context.Problem(where, "the record names no \"$type\"");
    return nullptr;
  }
  const auto& typeName = type->get_ref<const std::string&>();
  auto record = PersistentDataFactory::Create(typeName);
  if (!record) {
    context.Problem(where, "no record class is named \"" + typeName + "\"");
    return nullptr;
  }
  PersistentFields reader(&object, nullptr, where, problems);
  record->Fields(reader);
  return record;
}

void PersistentFields::WriteRecordMap(RecordMap& records, RecordTextWriter& out) {
  out.BeginObject();
  for (auto& [key, record] : records) {
    out.Member(key);
    WriteRecord(record.get(), out);
  }
  out.EndObject();
}

PersistentFields::RecordMap PersistentFields::ReadRecordMap(const Json& object, const std::string& where,
                                                            Problems* problems) {
  RecordMap records;
  if (object.is_null()) return records;
  if (!object.is_object()) {
    PersistentFields(nullptr, nullptr, where, problems)
        .Problem(where, "expected an object of records, got " + Got(object));
    return records;
  }
  for (const auto& [key, value] : object.items()) {
    auto record = ReadRecord(value, where + "." + key, problems);
    if (record) records[key] = std::move(record);
  }
  return records;
}
