#include "core/RecordDocumentText.h"

#include <cstdint>
#include <utility>

#include "core/PersistentFields.h"

std::string RecordDocumentText::Piece(const std::string& key, AbstractPersistentData* record) {
  // Both dumps throw on texts that are not UTF-8.
  return PersistentFields::Json(key).dump() + ":" + PersistentFields::WriteRecord(record).dump();
}

bool RecordDocumentText::Prepare(const DataMap& records, size_t budget) {
  if (allChanged) {
    // Every record, and every piece whose record may be gone.
    for (const auto& entry : records) changed.insert(changed.end(), entry.first);
    for (const auto& entry : pieces) changed.insert(entry.first);
    allChanged = false;
  }
  for (; budget > 0 && !changed.empty(); --budget) {
    auto key = changed.begin();
    auto found = records.find(*key);
    if (found == records.end()) {
      textChanged |= pieces.erase(*key) > 0;
    } else {
      std::string text = Piece(*key, found->second.get());  // throws before anything changes
      std::string& piece = pieces[*key];
      if (piece != text) {
        piece = std::move(text);
        textChanged = true;
      }
    }
    changed.erase(key);
  }
  return changed.empty();
}

bool RecordDocumentText::Update(const DataMap& records) {
  Prepare(records, SIZE_MAX);
  return std::exchange(textChanged, false);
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
