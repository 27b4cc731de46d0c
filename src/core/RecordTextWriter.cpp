#include "core/RecordTextWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "core/PersistentDataError.h"
#include "core/Utf8.h"

namespace {

bool NeedsEscape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

// How many bytes from the start are plain ASCII, copied as they are (no escape, no multi-byte
// sequence to check); eight bytes at a time, since records are mostly such text.
size_t PlainPrefix(std::string_view text) {
  constexpr uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
  const auto hasZero = [](uint64_t v) { return (v - Ones) & ~v & Highs; };
  size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    // A high bit, a byte below 0x20, a quote or a backslash.
    const uint64_t special = (word | ((word - 0x20 * Ones) & ~word)) & Highs;
    if (special | hasZero(word ^ ('"' * Ones)) | hasZero(word ^ ('\\' * Ones))) break;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  while (at < text.size() && bytes[at] < 0x80 && !NeedsEscape(bytes[at])) ++at;
  return at;
}

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\f': out += "\\f"; break;
    case '\r': out += "\\r"; break;
    default: {
      static constexpr char Hex[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(c);
      out += "\\u00";
      out += Hex[byte >> 4];
      out += Hex[byte & 0xF];
    }
  }
}

}  // namespace

std::string RecordTextWriter::RecordOpening(std::string_view type, std::string_view firstMember) {
  std::string text;
  RecordTextWriter out(text);
  out.BeginObject();
  out.Member("$type");
  out.String(type);
  out.Member(firstMember);
  return text;
}

void RecordTextWriter::Member(std::string_view name) {
  if (!out.empty() && out.back() != '{') out += ',';
  String(name);
  out += ':';
}

void RecordTextWriter::Integer(int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void RecordTextWriter::Double(double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // nlohmann's own conversion, so a document keeps the digits it has always had.
  char digits[64];
  char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

void RecordTextWriter::String(std::string_view text) {
  // Most texts are plain ASCII: found so in one pass and copied at once.
  const size_t plain = PlainPrefix(text);
  if (plain == text.size()) {
    // The quotes and the text in one append.
    const size_t at = out.size();
    out.append(text.size() + 2, '"');
    std::memcpy(out.data() + at + 1, text.data(), text.size());
    return;
  }
  // Checked whole before anything is appended.
  for (size_t at = plain; at < text.size();) {
    const size_t length = Utf8::SequenceLength(text, at);
    if (length == 0) throw PersistentDataError("a text is not UTF-8: invalid byte at index " + std::to_string(at));
    at += length;
  }
  out += '"';
  for (char c : text) {
    if (NeedsEscape(static_cast<unsigned char>(c))) AppendEscaped(out, c);
    else out += c;
  }
  out += '"';
}
