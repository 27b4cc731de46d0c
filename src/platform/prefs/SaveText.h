#pragma once
// A whole save as one line of text, for the clipboard or a file:
//   oxygrove-save:VERSION:CRC32:BASE64
// where BASE64 is the zlib-compressed JSON of every stored row and CRC32 (8 hex digits) is the
// checksum of the BASE64 text. Decoding refuses anything that is not exactly such a text before
// any row is used: a foreign text, a newer version, a truncated or altered body, rows that are
// not the store's. Blanks and line breaks (a mail program's wrapping) are ignored.
#include <optional>
#include <string>

#include "platform/prefs/StoreRows.h"

class SaveText {
 public:
  static constexpr int Version = 1;
  static constexpr const char* Prefix = "oxygrove-save:";
  // The largest save a text may unpack to.
  static constexpr size_t MaxRowsBytes = 16 * 1024 * 1024;

  struct Decoded {
    StoreRows::Rows rows;
    std::string exportedAt;  // ISO 8601 UTC, as written by Encode
  };
  // Why a text was refused, in words for the player.
  struct Refusal {
    std::string message;
  };

  static std::string Encode(const StoreRows::Rows& rows, const std::string& exportedAt);
  // The rows, or nullopt with the refusal in *refusal.
  static std::optional<Decoded> Decode(const std::string& text, Refusal* refusal);
};
