#pragma once
// Prints compact JSON straight into a text, with no document tree in between: the very text
// nlohmann's dump() gives for the same values (members in the order written, no spaces, texts
// in UTF-8 with only quotes, backslashes and control characters escaped, doubles in their
// shortest form that reads back to the same double, non-finite doubles as null).
#include <cstdint>
#include <string>
#include <string_view>

class RecordTextWriter {
 public:
  explicit RecordTextWriter(std::string& out) : out(out) {}

  // Text already in the documents' form (a constant part of a record: its type, its member names
  // with their quotes, colons and commas), appended as it is.
  void Raw(std::string_view text) { out.append(text); }
  // The opening of a record object up to its first member's value:
  // {"$type":"<type>","<first member>":
  static std::string RecordOpening(std::string_view type, std::string_view firstMember);

  void BeginObject() { out += '{'; }
  void EndObject() { out += '}'; }
  // The next member's name; the comma before it when the object has members already.
  void Member(std::string_view name);

  void Null() { out += "null"; }
  void Bool(bool value) { out += value ? "true" : "false"; }
  void Integer(int64_t value);
  void Double(double value);
  // Throws PersistentDataError when the text is not UTF-8, before anything is appended.
  void String(std::string_view text);

 private:
  std::string& out;
};
