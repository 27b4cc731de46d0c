/*
 * Turns records into compact JSON text and back through one set of calls: a record's Fields names
 * its members, and the visitor prints them when it holds a writer or looks them up in the document
 * tree when it holds a node. Nested records and record maps recurse through ReadRecord,
 * WriteRecord and their map forms. Reading passes down a chain of Places, linked by pointers to
 * the callers' locals, so a problem deep inside can print its full path; the problem list is
 * shared by the whole read.
 */
#include "core/PersistentFields.h"

#include <cmath>
#include <limits>

#include "core/PersistentDataFactory.h"

namespace {
using Node = DocumentTree::Node;
using Kind = DocumentTree::Kind;

std::string Got(const Node& value) { return value.TypeName(); }

// Gives the value only when it fits Int exactly; otherwise fills *problem and returns nothing, so
// the caller's field stays untouched.
template <class Int>
std::optional<Int> ReadInteger(const Node& value, std::string* problem) {
  if (value.kind == Kind::Unsigned) {
    // Compared as uint64_t before narrowing, so 3000000000 for an int32_t is reported instead of
    // wrapping to a negative number.
    if (value.unsignedInteger <= static_cast<uint64_t>(std::numeric_limits<Int>::max()))
      return static_cast<Int>(value.unsignedInteger);
    *problem = "integer out of range";
    return std::nullopt;
  }
  if (value.kind == Kind::Integer) {
    if (value.integer >= std::numeric_limits<Int>::min() && value.integer <= std::numeric_limits<Int>::max())
      return static_cast<Int>(value.integer);
    *problem = "integer out of range";
    return std::nullopt;
  }
  // The upper limit is minus the minimum, exclusive, because 2^63 is exact as a double while the
  // int64_t maximum is not. For int32_t, 2147483647.0 is taken and 2147483648.0 is refused.
  if (value.kind == Kind::Float) {
    double number = value.number;
    // 3.0 is an integer written by another serializer; 3.5 is not.
    if (std::isfinite(number) && number == std::trunc(number) &&
        number >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        number < -static_cast<double>(std::numeric_limits<Int>::min()))
      return static_cast<Int>(number);
  }
  *problem = "expected an integer, got " +
             (value.kind == Kind::Float ? PersistentFields::Json(value.number).dump() : Got(value));
  return std::nullopt;
}

// Callers test IsNumber first, since any other kind falls through to value.number. Integers beyond
// 2^53 may round.
double NumberOf(const Node& value) {
  switch (value.kind) {
    case Kind::Integer: return static_cast<double>(value.integer);
    case Kind::Unsigned: return static_cast<double>(value.unsignedInteger);
    default: return value.number;
  }
}
}  // namespace

// The path is put together only when a list was given; without one the problem is dropped.
void PersistentFields::Problem(const Place& at, const std::string& what) const {
  if (problems) problems->push_back("Error reading '" + at.Text() + "': " + what);
}

// The writer is tested first because Member dereferences the tree and node, which are null while
// writing. The other overloads follow the same order.
void PersistentFields::operator()(const char* name, int32_t& value) {
  if (writing) {
    writing->Member(name);
    writing->Integer(value);
  } else if (auto* member = Member(name)) {
    std::string problem;
    if (auto number = ReadInteger<int32_t>(*member, &problem)) value = *number;
    else Problem(name, problem);
  }
}

void PersistentFields::operator()(const char* name, int64_t& value) {
  if (writing) {
    writing->Member(name);
    writing->Integer(value);
  } else if (auto* member = Member(name)) {
    std::string problem;
    if (auto number = ReadInteger<int64_t>(*member, &problem)) value = *number;
    else Problem(name, problem);
  }
}

void PersistentFields::operator()(const char* name, bool& value) {
  if (writing) {
    writing->Member(name);
    writing->Bool(value);
  } else if (auto* member = Member(name)) {
    if (member->kind == Kind::Boolean) value = member->boolean;
    else Problem(name, "expected a boolean, got " + Got(*member));
  }
}

void PersistentFields::operator()(const char* name, double& value) {
  if (writing) {
    writing->Member(name);
    writing->Double(value);
  } else if (auto* member = Member(name)) {
    if (member->IsNumber()) value = NumberOf(*member);
    else Problem(name, "expected a number, got " + Got(*member));
  }
}

void PersistentFields::operator()(const char* name, std::string& value) {
  if (writing) {
    writing->Member(name);
    writing->String(value);
  } else if (auto* member = Member(name)) {
    if (member->kind == Kind::Null) value.clear();
    else if (member->kind == Kind::String) value.assign(tree->Text(*member));
    else Problem(name, "expected a text, got " + Got(*member));
  }
}

void PersistentFields::operator()(const char* name, std::optional<std::string>& value) {
  if (writing) {
    writing->Member(name);
    if (value) writing->String(*value);
    else writing->Null();
  } else if (auto* member = Member(name)) {
    // Null stays distinct from "" here, and an empty optional is written as null, so both states
    // survive a save and load.
    if (member->kind == Kind::Null) {
      value.reset();
    } else if (member->kind == Kind::String) {
      value.emplace(tree->Text(*member));
    } else {
      Problem(name, "expected a text, got " + Got(*member));
    }
  }
}

void PersistentFields::operator()(const char* name, std::shared_ptr<AbstractPersistentData>& value) {
  if (writing) {
    writing->Member(name);
    WriteRecord(value.get(), *writing);
  } else if (auto* member = Member(name)) {
    // Unlike the plain values, a member that is present replaces the field even when it does not
    // read: the record then becomes null. Only an absent member keeps the default.
    value = ReadRecord(*tree, *member, Place{where, name}, problems);
  }
}

void PersistentFields::operator()(const char* name, RecordMap& value) {
  if (writing) {
    writing->Member(name);
    WriteRecordMap(value, *writing);
  } else if (auto* member = Member(name)) {
    // The whole map is replaced, not merged; a member that is null or not an object leaves it
    // empty.
    value = ReadRecordMap(*tree, *member, Place{where, name}, problems);
  }
}

std::vector<std::string> PersistentFields::MemberOrder(const char* name) const {
  std::vector<std::string> order;
  if (writing) return order;
  const Node* member = Member(name);
  if (!member || member->kind != Kind::Object) return order;
  tree->ForEachChild(*member, [&](const Node& child) { order.emplace_back(tree->Key(child)); });
  return order;
}

// Prints "$type" ahead of the fields; ReadRecord needs that name to choose the class.
void PersistentFields::WriteRecord(AbstractPersistentData* record, RecordTextWriter& out) {
  if (!record) {
    out.Null();
    return;
  }
  out.BeginObject();
  out.Member(TypeMember);
  out.String(record->TypeName());
  const Place where{nullptr, record->TypeName()};
  PersistentFields writer(nullptr, nullptr, &out, &where, nullptr);
  record->Fields(writer);
  out.EndObject();
}

// Prints and parses again, so the JSON value cannot differ from what the text form stores.
PersistentFields::Json PersistentFields::WriteRecord(AbstractPersistentData* record) {
  std::string text;
  RecordTextWriter out(text);
  WriteRecord(record, out);
  return Json::parse(text);
}

std::shared_ptr<AbstractPersistentData> PersistentFields::ReadRecord(const DocumentTree& tree, const Node& object,
                                                                     const Place& where, Problems* problems) {
  // Has no node to read from; it serves only to report problems at this place.
  PersistentFields context(&tree, nullptr, nullptr, &where, problems);
  if (object.kind == Kind::Null) return nullptr;
  if (object.kind != Kind::Object) {
    context.Problem(where, "expected a record object, got " + Got(object));
    return nullptr;
  }
  const Node* type = tree.Find(object, TypeMember);
  if (!type || type->kind != Kind::String) {
    context.Problem(where, "the record names no \"$type\"");
    return nullptr;
  }
  const std::string_view typeName = tree.Text(*type);
  auto record = PersistentDataFactory::Create(typeName);
  if (!record) {
    context.Problem(where, "no record class is named \"" + std::string(typeName) + "\"");
    return nullptr;
  }
  // Fields that fail are listed and keep their defaults; the record is still returned.
  PersistentFields reader(&tree, &object, nullptr, &where, problems);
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

PersistentFields::RecordMap PersistentFields::ReadRecordMap(const DocumentTree& tree, const Node& object,
                                                            const Place& where, Problems* problems) {
  RecordMap records;
  if (object.kind == Kind::Null) return records;
  if (object.kind != Kind::Object) {
    PersistentFields(&tree, nullptr, nullptr, &where, problems)
        .Problem(where, "expected an object of records, got " + Got(object));
    return records;
  }
  // Members come in the document's order, which a saved document keeps sorted: each goes in at
  // the end of the map without a search.
  tree.ForEachChild(object, [&](const Node& member) {
    const std::string_view key = tree.Key(member);
    auto record = ReadRecord(tree, member, Place{&where, key}, problems);
    // The end position is only a hint, so unsorted keys still land correctly. For a repeated key
    // the last record that reads wins, and one that does not read leaves the earlier one in place.
    if (record) records.insert_or_assign(records.end(), std::string(key), std::move(record));
  });
  return records;
}
