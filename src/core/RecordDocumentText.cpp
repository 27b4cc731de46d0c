#include "core/RecordDocumentText.h"

#include <optional>
#include <utility>

#include "core/PersistentFields.h"

std::string RecordDocumentText::Piece(const std::string& key, AbstractPersistentData* record) {
  // Both dumps throw on texts that are not UTF-8.
  return PersistentFields::Json(key).dump() + ":" + PersistentFields::WriteRecord(record).dump();
}

bool RecordDocumentText::Update(const DataMap& records) {
  if (allChanged) {
    std::map<std::string, std::string> rebuilt;
    for (const auto& [key, record] : records) rebuilt.emplace(key, Piece(key, record.get()));
    const bool textChanged = rebuilt != pieces;
    pieces = std::move(rebuilt);
    allChanged = false;
    changed.clear();
    return textChanged;
  }
  // Serialised before anything is kept, so a record that cannot be written changes nothing.
  std::map<std::string, std::optional<std::string>> fresh;  // no text: the key was removed
  for (const std::string& key : changed) {
    auto found = records.find(key);
    fresh.emplace(key, found == records.end() ? std::nullopt : std::optional(Piece(key, found->second.get())));
  }
  bool textChanged = false;
  for (auto& [key, text] : fresh) {
    if (!text) {
      textChanged |= pieces.erase(key) > 0;
      continue;
    }
    std::string& piece = pieces[key];
    if (piece == *text) continue;
    piece = std::move(*text);
    textChanged = true;
  }
  changed.clear();
  return textChanged;
}

std::string RecordDocumentText::Text() const {
  size_t length = 2;
  for (const auto& [key, piece] : pieces) length += piece.size() + 1;
  std::string text;
  text.reserve(length);
  text += '{';
  for (const auto& [key, piece] : pieces) {
    if (text.size() > 1) text += ',';
    text += piece;
  }
  text += '}';
  return text;
}
