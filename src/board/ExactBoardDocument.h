#pragma once
// The board's stored document read straight from its text, with no node tree in between, when it
// is exactly what the board's saves write: compact, its floors in key order, each floor's record
// as BoardItem::WriteRecordText prints it, every tree of a known type and its generation within 0
// to one past its type's highest. Anything else (spaces, escapes, a member out of place, a key
// that is no floor's, a value of another type or out of range, text after the document) is
// declined whole, and the document is left to the node tree's reading, with its checks, log
// lines and quarantine.
#include <cstddef>
#include <string_view>
#include <vector>

#include "board/BoardItem.h"

class TreeManager;

class ExactBoardDocument {
 public:
  // One floor's record as the document holds it.
  struct Floor {
    size_t index = 0;
    bool unlocked = false;
    BoardItem::StoredSlots slots{};
    std::string_view key;    // the floor's key, as written between its quotes
    std::string_view piece;  // "\"<key>\":" and the record's text, as they stand in the document
  };

  // Reads `text` into `floors` (in the document's order) when it is exactly as a save of a board
  // of `floorCount` floors writes it, each floor's trees found in `catalogue`; false, with
  // `floors` empty, for any other text.
  static bool Read(std::string_view text, const TreeManager& catalogue, size_t floorCount, std::vector<Floor>& floors);
};
