#include "core/DocumentTree.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/PersistentDataError.h"
#include "core/Utf8.h"
#include "platform/resources/JsonDepth.h"

namespace {

using Node = DocumentTree::Node;
using Kind = DocumentTree::Kind;
using Span = DocumentTree::Span;

// Objects this small look for a repeated name pair by pair; larger ones sort their names.
constexpr uint32_t FewMembers = 16;

class Parser {
 public:
  Parser(std::string_view text, std::vector<Node>& nodes, std::string& decoded)
      : text(text), nodes(nodes), decoded(decoded) {}

  void Document() {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    SkipSpace();
    Value(0);
    SkipSpace();
    // As in the JSON library, a NUL byte after the document ends the text.
    if (pos != text.size() && text[pos] != '\0') Fail("unexpected text after the document");
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw PersistentDataError("the document does not read at byte " + std::to_string(pos) + ": " + what);
  }
  char Peek() const { return pos < text.size() ? text[pos] : '\0'; }
  bool AtEnd() const { return pos >= text.size(); }
  void SkipSpace() {
    while (pos < text.size()) {
      const char c = text[pos];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
      ++pos;
    }
  }
  void Expect(char c, const char* what) {
    if (Peek() != c || AtEnd()) Fail(what);
    ++pos;
  }

  // Where the text String() just read lies: in the text read, or, when it held escapes, in the
  // decoded texts. Both fit 32 bits (the constructor checks the text's size).
  Span SpanOf(std::string_view piece) const {
    const char* base = lastDecoded ? decoded.data() : text.data();
    return {static_cast<uint32_t>(piece.data() - base), static_cast<uint32_t>(piece.size())};
  }
  std::string_view KeyOf(uint32_t node) const {
    const Node& member = nodes[node];
    const std::string_view base = member.decoded & Node::DecodedKey ? std::string_view(decoded) : text;
    return base.substr(member.key.at, member.key.size);
  }

  uint32_t AddNode(Kind kind) {
    nodes.emplace_back();
    nodes.back().kind = kind;
    return static_cast<uint32_t>(nodes.size() - 1);
  }
  void Close(uint32_t node) { nodes[node].end = static_cast<uint32_t>(nodes.size()); }

  void Value(int depth) {
    if (AtEnd()) Fail("unexpected end of the text");
    switch (text[pos]) {
      case '{': Container(depth + 1, Kind::Object); return;
      case '[': Container(depth + 1, Kind::Array); return;
      case '"': {
        ++pos;
        const std::string_view value = String();
        const uint32_t node = AddNode(Kind::String);
        nodes[node].text = SpanOf(value);
        if (lastDecoded) nodes[node].decoded |= Node::DecodedText;
        Close(node);
        return;
      }
      case 't': Literal("true", Kind::Boolean, true); return;
      case 'f': Literal("false", Kind::Boolean, false); return;
      case 'n': Literal("null", Kind::Null, false); return;
      default: Number(); return;
    }
  }

  void Literal(std::string_view word, Kind kind, bool value) {
    if (text.substr(pos, word.size()) != word) Fail("not a value");
    pos += word.size();
    const uint32_t node = AddNode(kind);
    nodes[node].boolean = value;
    Close(node);
  }

  // An object or an array: members, each with its name, or elements, up to the closing mark.
  void Container(int depth, Kind kind) {
    if (depth > JsonDepth::Limit) Fail("nested too deeply");
    const bool object = kind == Kind::Object;
    const char closing = object ? '}' : ']';
    const uint32_t self = AddNode(kind);
    const size_t begin = pos;
    ++pos;
    SkipSpace();
    if (Peek() == closing && !AtEnd()) {
      ++pos;
      Close(self);
      nodes[self].text = Span{static_cast<uint32_t>(begin), static_cast<uint32_t>(pos - begin)};
      return;
    }
    for (;;) {
      SkipSpace();
      Span key;
      bool keyDecoded = false;
      if (object) {
        Expect('"', "expected a member name");
        key = SpanOf(String());
        keyDecoded = lastDecoded;
        SkipSpace();
        Expect(':', "expected ':'");
        SkipSpace();
      }
      const auto child = static_cast<uint32_t>(nodes.size());
      Value(depth);
      nodes[child].key = key;
      if (keyDecoded) nodes[child].decoded |= Node::DecodedKey;
      SkipSpace();
      if (AtEnd()) Fail("unexpected end of the text");
      if (text[pos] == ',') {
        ++pos;
        continue;
      }
      Expect(closing, object ? "expected ',' or '}'" : "expected ',' or ']'");
      break;
    }
    Close(self);
    nodes[self].text = Span{static_cast<uint32_t>(begin), static_cast<uint32_t>(pos - begin)};
    if (object) ShadowRepeatedNames(self);
  }

  // Of a name given twice, the last member counts, as in the JSON library.
  void ShadowRepeatedNames(uint32_t object) {
    const uint32_t end = nodes[object].end;
    uint32_t count = 0;
    for (uint32_t i = object + 1; i < end; i = nodes[i].end) ++count;
    if (count < 2) return;
    if (count <= FewMembers) {
      for (uint32_t a = object + 1; a < end; a = nodes[a].end)
        for (uint32_t b = nodes[a].end; b < end; b = nodes[b].end)
          if (KeyOf(a) == KeyOf(b)) nodes[a].shadowed = true;
      return;
    }
    // A saved document lists its records in key order: names in strictly rising order repeat none.
    bool rising = true;
    for (uint32_t a = object + 1, b = nodes[a].end; rising && b < end; a = b, b = nodes[b].end)
      rising = KeyOf(a) < KeyOf(b);
    if (rising) return;
    std::vector<uint32_t> members;
    members.reserve(count);
    for (uint32_t i = object + 1; i < end; i = nodes[i].end) members.push_back(i);
    std::stable_sort(members.begin(), members.end(), [this](uint32_t a, uint32_t b) { return KeyOf(a) < KeyOf(b); });
    for (size_t i = 0; i + 1 < members.size(); ++i)
      if (KeyOf(members[i]) == KeyOf(members[i + 1])) nodes[members[i]].shadowed = true;
  }

  // Skips the run of printable ASCII from `pos` that needs no attention in a text (no quote, no
  // backslash, no control character, no multi-byte character), eight bytes at a time.
  void SkipPlainText() {
    constexpr uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
    const auto zeroByte = [](uint64_t v) { return (v - Ones) & ~v & Highs; };
    while (pos + 8 <= text.size()) {
      uint64_t chunk;
      std::memcpy(&chunk, text.data() + pos, sizeof chunk);
      // High bits of the bytes that are a quote, a backslash, below 0x20 or past 0x7F; a flag
      // above a true one may be false, so only the lowest is trusted.
      const uint64_t special = zeroByte(chunk ^ (Ones * '"')) | zeroByte(chunk ^ (Ones * '\\')) |
                               ((chunk - Ones * 0x20) & ~chunk & Highs) | (chunk & Highs);
      if (special) {
        pos += static_cast<size_t>(std::countr_zero(special) >> 3);
        return;
      }
      pos += 8;
    }
  }

  // After the opening quote; leaves pos after the closing one.
  std::string_view String() {
    const size_t start = pos;
    while (pos < text.size()) {
      SkipPlainText();
      if (pos >= text.size()) break;
      const auto c = static_cast<unsigned char>(text[pos]);
      if (c == '"') {
        lastDecoded = false;
        return text.substr(start, pos++ - start);
      }
      if (c == '\\') {
        lastDecoded = true;
        return Decoded(start);
      }
      if (c < 0x20) Fail("a control character in a text");
      if (c < 0x80) ++pos;
      else Utf8Sequence(nullptr);
    }
    Fail("unexpected end of the text");
  }

  // The rest of a text that holds escapes, decoded into `decoded`.
  std::string_view Decoded(size_t start) {
    // Decoded texts are never longer than their source: reserved once, nothing moves.
    if (decoded.capacity() < text.size()) decoded.reserve(text.size());
    const size_t begin = decoded.size();
    decoded.append(text, start, pos - start);
    while (pos < text.size()) {
      const auto c = static_cast<unsigned char>(text[pos]);
      if (c == '"') {
        ++pos;
        return std::string_view(decoded).substr(begin);
      }
      if (c < 0x20) Fail("a control character in a text");
      if (c == '\\') {
        Escape();
      } else if (c < 0x80) {
        decoded += static_cast<char>(c);
        ++pos;
      } else {
        Utf8Sequence(&decoded);
      }
    }
    Fail("unexpected end of the text");
  }

  void Escape() {
    ++pos;
    if (AtEnd()) Fail("unexpected end of the text");
    const char c = text[pos++];
    switch (c) {
      case '"': decoded += '"'; return;
      case '\\': decoded += '\\'; return;
      case '/': decoded += '/'; return;
      case 'b': decoded += '\b'; return;
      case 'f': decoded += '\f'; return;
      case 'n': decoded += '\n'; return;
      case 'r': decoded += '\r'; return;
      case 't': decoded += '\t'; return;
      case 'u': break;
      default: Fail("an invalid escape");
    }
    uint32_t code = Hex4();
    if (code >= 0xDC00 && code <= 0xDFFF) Fail("a low surrogate without a high one");
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (text.substr(pos, 2) != "\\u") Fail("a high surrogate without a low one");
      pos += 2;
      const uint32_t low = Hex4();
      if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate without a low one");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(code);
  }

  uint32_t Hex4() {
    if (pos + 4 > text.size()) Fail("unexpected end of the text");
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text[pos++];
      code <<= 4;
      if (c >= '0' && c <= '9') code |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') code |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') code |= static_cast<uint32_t>(c - 'A' + 10);
      else Fail("an invalid \\u escape");
    }
    return code;
  }

  void AppendUtf8(uint32_t code) {
    if (code < 0x80) {
      decoded += static_cast<char>(code);
    } else if (code < 0x800) {
      decoded += static_cast<char>(0xC0 | (code >> 6));
      decoded += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      decoded += static_cast<char>(0xE0 | (code >> 12));
      decoded += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      decoded += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      decoded += static_cast<char>(0xF0 | (code >> 18));
      decoded += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      decoded += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      decoded += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // One multi-byte UTF-8 character, checked as the writer checks it; copied to `out` when given.
  void Utf8Sequence(std::string* out) {
    const size_t length = Utf8::SequenceLength(text, pos);
    if (length == 0) Fail("invalid UTF-8");
    if (out) out->append(text, pos, length);
    pos += length;
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  void Number() {
    const size_t start = pos;
    if (Peek() == '-') ++pos;
    if (AtEnd() || !Digit(text[pos])) Fail("not a value");
    if (text[pos] == '0') {
      ++pos;
    } else {
      while (pos < text.size() && Digit(text[pos])) ++pos;
    }
    bool integral = true;
    if (pos < text.size() && text[pos] == '.') {
      integral = false;
      ++pos;
      if (AtEnd() || !Digit(text[pos])) Fail("a number without digits after its point");
      while (pos < text.size() && Digit(text[pos])) ++pos;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
      integral = false;
      ++pos;
      if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
      if (AtEnd() || !Digit(text[pos])) Fail("a number without digits in its exponent");
      while (pos < text.size() && Digit(text[pos])) ++pos;
    }
    const char* first = text.data() + start;
    const char* last = text.data() + pos;
    const uint32_t node = AddNode(Kind::Float);
    Node& number = nodes[node];
    Close(node);
    // Integers as the JSON library keeps them: unsigned when not negative, a real past 64 bits.
    if (integral) {
      if (*first == '-') {
        int64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc()) {
          number.kind = Kind::Integer;
          number.integer = value;
          return;
        }
      } else {
        uint64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc()) {
          number.kind = Kind::Unsigned;
          number.unsignedInteger = value;
          return;
        }
      }
    }
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
      if (Overflows(first, last)) Fail("a number too large for a real");
      value = *first == '-' ? -0.0 : 0.0;  // too small for a real: as good as zero
    } else if (result.ec != std::errc() || !std::isfinite(value)) {
      Fail("a number too large for a real");
    }
    number.number = value;
  }

  // Whether a number that does not fit a real is too large (rather than too small).
  static bool Overflows(const char* first, const char* last) {
    const std::string_view token(first, static_cast<size_t>(last - first));
    const size_t exponentAt = token.find_first_of("eE");
    long exponent = 0;
    if (exponentAt != std::string_view::npos) {
      const char* from = token.data() + exponentAt + 1;
      if (*from == '+') ++from;
      if (std::from_chars(from, last, exponent).ec != std::errc()) exponent = *from == '-' ? -100000 : 100000;
    }
    // How many places the first significant digit stands before the point (after it: negative).
    long place = 0;
    bool point = false, significant = false;
    for (char c : token.substr(0, exponentAt)) {
      if (c == '.') {
        point = true;
      } else if (Digit(c)) {
        if (!significant && c == '0') {
          if (point) --place;
          continue;
        }
        significant = true;
        if (!point) ++place;
      }
    }
    return exponent + place > 0;
  }

  std::string_view text;
  std::vector<Node>& nodes;
  std::string& decoded;
  size_t pos = 0;
  bool lastDecoded = false;  // the last text read held escapes
};

}  // namespace

const char* DocumentTree::Node::TypeName() const {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Boolean: return "boolean";
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Float: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
  }
  return "null";
}

DocumentTree::DocumentTree(std::string_view text) : source(text) {
  if (text.size() > UINT32_MAX) throw PersistentDataError("the document is too large to read");
  // About one node for every dozen characters of a record document.
  nodes.reserve(text.size() / 12 + 4);
  Parser(text, nodes, decoded).Document();
}

bool DocumentTree::IsPlain(const Node& node) const {
  for (uint32_t i = Index(node); i < node.end; ++i)
    if (nodes[i].shadowed || nodes[i].decoded != 0) return false;
  return true;
}

const DocumentTree::Node* DocumentTree::Find(const Node& object, std::string_view key) const {
  if (object.kind != Kind::Object) return nullptr;
  for (uint32_t i = Index(object) + 1; i < object.end; i = nodes[i].end)
    if (!nodes[i].shadowed && Key(nodes[i]) == key) return &nodes[i];
  return nullptr;
}
