#include "core/RecordTextWriter.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/PersistentDataError.h"

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `at` (no overlong forms, no surrogates,
// nothing past U+10FFFF), or 0.
size_t SequenceLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  return length;
}

bool NeedsEscape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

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
  bool plain = true;
  for (size_t at = 0; at < text.size();) {
    const size_t length = SequenceLength(text, at);
    if (length == 0) throw PersistentDataError("a text is not UTF-8: invalid byte at index " + std::to_string(at));
    plain = plain && !(length == 1 && NeedsEscape(static_cast<unsigned char>(text[at])));
    at += length;
  }
  out += '"';
  if (plain) {
    out += text;
  } else {
    for (char c : text) {
      if (NeedsEscape(static_cast<unsigned char>(c))) AppendEscaped(out, c);
      else out += c;
    }
  }
  out += '"';
}
