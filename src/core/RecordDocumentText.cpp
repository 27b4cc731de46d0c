#include "core/RecordDocumentText.h"

#include <cstdint>
#include <utility>

#include "core/PersistentFields.h"

std::string RecordDocumentText::Piece(const std::string& key, AbstractPersistentData* record) {
  std::string text;
  RecordTextWriter out(text);
  // Throws on texts that are not UTF-8.
  out.String(key);
  text += ':';
  PersistentFields::WriteRecord(record, out);
  return text;
}

void RecordDocumentText::MarkStored(const DataMap& records) {
  storedDocument.reset();
  storedPieces.clear();
  pieces.clear();
  changed.clear();
  unmade.clear();
  for (const auto& entry : records) unmade.insert(unmade.end(), entry.first);
  allChanged = false;
  textChanged = false;
}

bool RecordDocumentText::MakePiece(const std::string& key, const DataMap& records) {
  auto found = records.find(key);
  if (found == records.end()) return pieces.erase(key) > 0;
  std::string text = Piece(key, found->second.get());  // throws before anything changes
  KeptPiece& piece = pieces[key];
  piece.fromText = false;
  if (piece.text == text) return false;
  piece.text = std::move(text);
  return true;
}

size_t RecordDocumentText::MakeChanged(const DataMap& records, size_t budget) {
  if (allChanged) {
    // Every record, and every piece whose record may be gone.
    for (const auto& entry : records) changed.insert(changed.end(), entry.first);
    // A piece given as text has no record to make it from: it stays as it is.
    for (const auto& entry : pieces)
      if (!entry.second.fromText) changed.insert(entry.first);
    unmade.clear();
    allChanged = false;
  }
  for (; budget > 0 && !changed.empty(); --budget) {
    auto key = changed.begin();
    // A record set before its stored piece was made counts as changed either way.
    const bool stored = unmade.count(*key) > 0;
    const bool differs = MakePiece(*key, records);
    unmade.erase(*key);
    textChanged |= differs || stored;
    changed.erase(key);
  }
  return budget;
}

size_t RecordDocumentText::MakeStored(const DataMap& records, size_t budget) {
  // The stored records' pieces match the stored text: making them changes nothing.
  for (; budget > 0 && !unmade.empty(); --budget) {
    auto key = unmade.begin();
    MakePiece(*key, records);
    unmade.erase(key);
  }
  return budget;
}

bool RecordDocumentText::Prepare(const DataMap& records, size_t budget) {
  if (HasChanges()) SplitStoredDocument();
  MakeStored(records, MakeChanged(records, budget));
  return changed.empty() && unmade.empty();
}

bool RecordDocumentText::Update(const DataMap& records) {
  if (HasChanges()) SplitStoredDocument();
  MakeChanged(records, SIZE_MAX);
  // The stored records' pieces are needed only to make the text again.
  if (textChanged) MakeStored(records, SIZE_MAX);
  return std::exchange(textChanged, false);
}

void RecordDocumentText::KeepStoredDocument(std::shared_ptr<const std::string> text, std::vector<StoredPiece> kept) {
  SplitStoredDocument();
  storedDocument = std::move(text);
  storedPieces = std::move(kept);
}

void RecordDocumentText::SplitStoredDocument() {
  if (storedPieces.empty() || !storedDocument) return;
  const std::string_view text = *storedDocument;
  // In key order, each piece goes in at the map's end.
  for (const StoredPiece& stored : storedPieces) {
    auto kept = pieces.emplace_hint(pieces.end(), std::string(text.substr(stored.keyAt, stored.keySize)), KeptPiece{});
    kept->second.fromText = true;
    kept->second.text.assign(text.substr(stored.pieceAt, stored.pieceSize));
  }
  storedPieces = {};
  storedDocument.reset();
}

void RecordDocumentText::KeepStoredPiece(const std::string& key, std::string piece) {
  SplitStoredDocument();
  KeptPiece& kept = pieces[key];
  kept.fromText = true;
  kept.text = std::move(piece);
}

bool RecordDocumentText::SetText(const std::string& key, std::string_view record) {
  SplitStoredDocument();
  scratch.clear();
  RecordTextWriter out(scratch);
  out.String(key);  // throws before anything changes
  scratch += ':';
  scratch += record;
  // A record set before its stored piece was made counts as changed either way.
  const bool stored = unmade.erase(key) > 0;
  changed.erase(key);
  KeptPiece& piece = pieces[key];
  piece.fromText = true;
  const bool differs = piece.text != scratch;
  if (differs) piece.text.swap(scratch);
  textChanged |= differs || stored;
  return differs;
}

std::shared_ptr<const std::string> RecordDocumentText::Text() {
  // A document still kept whole is the text as it stands.
  if (!storedPieces.empty() && storedDocument) return storedDocument;
  size_t length = 2;
  for (const auto& [key, piece] : pieces) length += piece.text.size() + 1;
  // Held by no one else, the spare's memory is free to be written again.
  std::shared_ptr<std::string> document =
      spareText && spareText.use_count() == 1 ? std::move(spareText) : std::make_shared<std::string>();
  spareText = std::move(lastText);
  lastText = document;
  document->clear();
  document->reserve(length);
  *document += '{';
  for (const auto& [key, piece] : pieces) {
    if (document->size() > 1) *document += ',';
    *document += piece.text;
  }
  *document += '}';
  return document;
}
