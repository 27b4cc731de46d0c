#pragma once
// Visits the fields of a record to read them from, or write them to, a record object of a
// document. Reading goes member by member: a member of the wrong type or out of range keeps the
// record's default and is listed as a problem, a record whose "$type" names no class is left out
// (null) and listed, absent members keep the defaults and unknown members are ignored. A bad
// value costs only itself.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AbstractPersistentData.h"
#include "core/DocumentTree.h"
#include "core/RecordTextWriter.h"

class PersistentFields {
 public:
  using Json = nlohmann::ordered_json;
  using RecordMap = std::map<std::string, std::shared_ptr<AbstractPersistentData>>;
  // What did not read, one line each: "Error reading '$.tree1.plantting': expected a boolean, ...".
  using Problems = std::vector<std::string>;

  static constexpr const char* TypeMember = "$type";

  bool IsReading() const { return reading != nullptr; }

  void operator()(const char* name, int32_t& value);
  void operator()(const char* name, int64_t& value);
  void operator()(const char* name, bool& value);
  void operator()(const char* name, double& value);
  void operator()(const char* name, std::string& value);  // null reads as ""
  void operator()(const char* name, std::optional<std::string>& value);
  void operator()(const char* name, std::shared_ptr<AbstractPersistentData>& value);
  void operator()(const char* name, RecordMap& value);
  // While reading: the member names of the object `name` in document order (a map of records
  // forgets it); empty when writing or when the member is absent or not an object.
  std::vector<std::string> MemberOrder(const char* name) const;

  // A record object with "$type" and every field of the record, printed straight as compact text;
  // a null record is null. Throws PersistentDataError on a text that is not UTF-8.
  static void WriteRecord(AbstractPersistentData* record, RecordTextWriter& out);
  // The same record as a JSON value, for tools and tests.
  static Json WriteRecord(AbstractPersistentData* record);
  // Where a value stands in its document ("$.tree1.plantting"), made into text only for a problem.
  struct Place {
    const Place* parent = nullptr;
    std::string_view name;
    std::string Text() const { return parent ? parent->Text() + "." + std::string(name) : std::string(name); }
  };

  // The record named by "$type", filled from the object; JSON null gives null, and so does an
  // object that is not a record of a known class (listed in *problems when given).
  static std::shared_ptr<AbstractPersistentData> ReadRecord(const DocumentTree& tree, const DocumentTree::Node& object,
                                                            const Place& where, Problems* problems = nullptr);
  // An object of the records in key order.
  static void WriteRecordMap(RecordMap& records, RecordTextWriter& out);
  static RecordMap ReadRecordMap(const DocumentTree& tree, const DocumentTree::Node& object, const Place& where,
                                 Problems* problems = nullptr);

 private:
  PersistentFields(const DocumentTree* tree, const DocumentTree::Node* reading, RecordTextWriter* writing,
                   const Place* where, Problems* problems)
      : tree(tree), reading(reading), writing(writing), where(where), problems(problems) {}
  void Problem(const Place& at, const std::string& what) const;
  void Problem(const char* name, const std::string& what) const { Problem(Place{where, name}, what); }
  // Reading: the member, or null when absent.
  const DocumentTree::Node* Member(const char* name) const { return tree->Find(*reading, name); }

  const DocumentTree* tree;
  const DocumentTree::Node* reading;
  RecordTextWriter* writing;
  const Place* where;
  Problems* problems;
};
