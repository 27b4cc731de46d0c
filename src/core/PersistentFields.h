#pragma once
// Visits the fields of a record to read them from, or write them to, a record object of a
// document. Reading is strict about types (a text where a number belongs fails the whole
// document) and lenient about presence (absent members keep the record's defaults, unknown
// members are ignored). Errors are thrown as PersistentDataError.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AbstractPersistentData.h"
#include "core/PersistentDataError.h"

class PersistentFields {
 public:
  using Json = nlohmann::ordered_json;
  using RecordMap = std::map<std::string, std::shared_ptr<AbstractPersistentData>>;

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

  // A record object with "$type" and every field of the record; a null record is JSON null.
  static Json WriteRecord(AbstractPersistentData* record);
  // The record named by "$type", filled from the object; JSON null gives null.
  static std::shared_ptr<AbstractPersistentData> ReadRecord(const Json& object, const std::string& where);
  static Json WriteRecordMap(RecordMap& records);
  static RecordMap ReadRecordMap(const Json& object, const std::string& where);

 private:
  PersistentFields(const Json* reading, Json* writing, std::string where)
      : reading(reading), writing(writing), where(std::move(where)) {}
  const Json* Member(const char* name) const;  // reading: the member, or null when absent
  std::string At(const char* name) const { return where + "." + name; }

  const Json* reading;
  Json* writing;
  std::string where;
};
