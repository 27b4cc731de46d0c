#include "board/ExactBoardDocument.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "board/BoardItemSlot.h"
#include "board/PlantTree.h"
#include "core/RecordTextWriter.h"
#include "economy/Tree.h"
#include "economy/TreeManager.h"

namespace {

// A floor's key has at most this many digits; a generation at most this many.
constexpr size_t MaxKeyDigits = 9;
constexpr size_t MaxGenerationDigits = 10;

// Reads the document's text forward, each step matching what a save writes there and nothing else.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text(text) {}

  size_t At() const { return at; }
  bool AtEnd() const { return at == text.size(); }
  std::string_view From(size_t begin) const { return text.substr(begin, at - begin); }

  bool Literal(std::string_view expected) {
    if (text.size() - at < expected.size() || std::memcmp(text.data() + at, expected.data(), expected.size()) != 0)
      return false;
    at += expected.size();
    return true;
  }
  bool Boolean(bool& value) {
    value = Literal("true");
    return value || Literal("false");
  }
  // A floor's key in its quotes: its index in decimal, with no sign and no leading zero.
  bool FloorKey(std::string_view& key) {
    if (!Literal("\"")) return false;
    const size_t begin = at;
    while (at < text.size() && at - begin <= MaxKeyDigits && IsDigit(text[at])) ++at;
    key = From(begin);
    if (key.empty() || key.size() > MaxKeyDigits || (key.size() > 1 && key[0] == '0')) return false;
    return Literal("\"");
  }
  // A text in its quotes holding no escape and no control character: its value is its text.
  bool PlainText(std::string_view& value) {
    if (!Literal("\"")) return false;
    const size_t end = text.find('"', at);
    if (end == std::string_view::npos) return false;
    value = text.substr(at, end - at);
    if (!std::all_of(value.begin(), value.end(),
                     [](char c) { return c != '\\' && static_cast<unsigned char>(c) >= 0x20; }))
      return false;
    at = end + 1;
    return true;
  }
  // A generation from 0 to `highest`, written as a save writes it: digits, no sign, no leading
  // zero (what follows must be the next member, so a fraction or an exponent is refused there).
  bool Generation(int highest, int& value) {
    const size_t begin = at;
    int64_t number = 0;
    while (at < text.size() && at - begin <= MaxGenerationDigits && IsDigit(text[at]))
      number = number * 10 + (text[at++] - '0');
    const size_t digits = at - begin;
    if (digits == 0 || digits > MaxGenerationDigits || (digits > 1 && text[begin] == '0') || number > highest)
      return false;
    value = static_cast<int>(number);
    return true;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view text;
  size_t at = 0;
};

bool ReadSlot(Cursor& in, const TreeManager& catalogue, BoardItem::StoredSlot& slot) {
  // The slot's record up to its tree's id, and from the id to the tree's generation.
  static const std::string opening =
      RecordTextWriter::RecordOpening(BoardItemSlot::PersistentData::Type, "plantTree") + "{";
  static const std::string treeOpening = ":" + RecordTextWriter::RecordOpening(PlantTree::PersistentData::Type, "seed");
  if (!in.Literal(opening)) return false;
  if (in.Literal("}}")) return true;  // an empty slot
  std::string_view id;
  if (!in.PlainText(id) || !in.Literal(treeOpening)) return false;
  slot.type = catalogue.FindTree(id);
  // A planted tree is at most one generation past its type.
  return slot.type && in.Generation(std::max(slot.type->MaxSeed() + 1, 0), slot.seed) && in.Literal(",\"bug\":") &&
         in.Boolean(slot.bug) && in.Literal("}}}");
}

bool ReadFloor(Cursor& in, const TreeManager& catalogue, ExactBoardDocument::Floor& floor) {
  static const std::string opening = RecordTextWriter::RecordOpening(BoardItem::PersistentData::Type, "key") + "\"";
  static constexpr std::string_view slotKeys[BoardItem::SlotCount] = {"\"0\":", ",\"1\":", ",\"2\":", ",\"3\":"};
  if (!in.Literal(opening) || !in.Literal(floor.key) || !in.Literal("\",\"unlocked\":") ||
      !in.Boolean(floor.unlocked) || !in.Literal(",\"slots\":{"))
    return false;
  for (size_t i = 0; i < BoardItem::SlotCount; ++i)
    if (!in.Literal(slotKeys[i]) || !ReadSlot(in, catalogue, floor.slots[i])) return false;
  return in.Literal("}}");
}

}  // namespace

bool ExactBoardDocument::Read(std::string_view text, const TreeManager& catalogue, size_t floorCount,
                              std::vector<Floor>& floors) {
  floors.clear();
  // About seven hundred bytes a planted floor: reserved once rather than grown.
  floors.reserve(std::min(floorCount, text.size() / 256 + 1));
  Cursor in(text);
  bool read = in.Literal("{");
  std::string_view previousKey;
  while (read) {
    const size_t pieceAt = in.At();
    Floor floor;
    // Keys rise in the order a save writes them, so none is given twice.
    read = in.FloorKey(floor.key) && (floors.empty() || previousKey < floor.key) && in.Literal(":");
    if (!read) break;
    std::from_chars(floor.key.data(), floor.key.data() + floor.key.size(), floor.index);
    read = floor.index < floorCount && ReadFloor(in, catalogue, floor);
    if (!read) break;
    floor.piece = in.From(pieceAt);
    previousKey = floor.key;
    floors.push_back(floor);
    if (in.Literal(",")) continue;
    read = in.Literal("}") && in.AtEnd();
    break;
  }
  if (!read) floors.clear();
  return read;
}
