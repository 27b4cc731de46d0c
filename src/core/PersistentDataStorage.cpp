#include "core/PersistentDataStorage.h"

#include <cstdint>
#include <exception>
#include <typeinfo>

#include "core/PersistentDataError.h"
#include "core/PersistentFields.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

PersistentDataStorage::PersistentDataStorage(std::string path) : path(std::move(path)) { Reload(); }

void PersistentDataStorage::Reload(const StoredRecordReader& reader, const StoredTextReader& textReader) {
  wasRead = true;
  // Read again or not, the records in memory are no longer known to match the stored text.
  documentText.MarkAllChanged();
  Preferences& store = Preferences::Instance();
  // The store's own text, not a copy of it: a large document is held once. No document yet is a
  // first start, not a fault: nothing to read and nothing to report.
  const std::shared_ptr<const std::string> stored = store.GetSharedString(path);
  if (!stored) return;
  const std::string& text = *stored;
  std::vector<RecordDocumentText::StoredPiece> takenWhole;
  if (textReader && textReader(text, takenWhole)) {
    // Every record was taken, from the stored text as it stands: it is the document, kept whole,
    // and not written again until a record is set.
    data.clear();
    documentText.MarkStored(data);
    documentText.KeepStoredDocument(stored, std::move(takenWhole));
    return;
  }
  PersistentFields::Problems problems;
  TakenTexts taken;
  try {
    data = ReadDocument(text, &problems, reader, &taken);
  } catch (const std::exception& error) {
    Log::Error("Load Data Exception {}", error.what());
    if (!text.empty()) KeepUntilOverwritten(text, std::string("the document does not read: ") + error.what());
    return;
  }
  for (const std::string& problem : problems)
    Log::Error("Load Data Exception {} in {}; kept the default", problem, path);
  if (!problems.empty()) {
    KeepUntilOverwritten(text, std::to_string(problems.size()) + " value(s) did not read, the first: " + problems[0]);
  }
  // Read cleanly, the stored text is the document: it is not written again until a record is set.
  if (problems.empty()) documentText.MarkStored(data);
  // A record taken as text is kept as its piece: as stored when the document read cleanly, else
  // as set, like every other record of a document that is written again.
  for (auto& record : taken) {
    if (problems.empty()) documentText.KeepStoredPiece(record.key, std::move(record.piece));
    else documentText.SetText(record.key, std::string_view(record.piece).substr(record.textAt));
  }
}

void PersistentDataStorage::KeepUntilOverwritten(const std::string& text, std::string reason) {
  unreadText = text;
  unreadReason = std::move(reason);
}

void PersistentDataStorage::Save() {
  Preferences& store = Preferences::Instance();
  // Written again only when a record's text changed, or when the store lost the document.
  bool changed = documentText.Update(data);
  if (!changed && !store.HasKey(path)) changed = documentText.Prepare(data, SIZE_MAX);
  // The text as found goes aside before the first save replaces it.
  if (unreadText) {
    store.Quarantine(path, *unreadText, unreadReason);
    unreadText.reset();
  }
  if (changed) store.SetSharedString(path, documentText.Text());
}

std::shared_ptr<AbstractPersistentData> PersistentDataStorage::operator[](const std::string& key) const {
  auto found = data.find(key);
  return found == data.end() ? nullptr : found->second;
}

void PersistentDataStorage::Set(const std::string& key, std::shared_ptr<AbstractPersistentData> record) {
  if (record) {
    data[key] = std::move(record);
  } else {
    data.erase(key);
  }
  documentText.MarkChanged(key);
}

void PersistentDataStorage::SetText(const std::string& key, std::string_view recordText) {
  documentText.SetText(key, recordText);  // throws before anything changes
  data.erase(key);
}

bool PersistentDataStorage::BindTo(IDataPersistent& object) const {
  const std::string key = object.Key();
  auto record = (*this)[key];
  if (!record) return false;
  try {
    object.BindPersistentData(record);
  } catch (const std::bad_cast&) {
    Log::Error("Record \"{}\" in {} is a {}, not the class its owner reads; skipped", key, path, record->TypeName());
    return false;
  }
  return true;
}

void PersistentDataStorage::Put(IDataPersistent& object) { Set(object.Key(), object.GetPersistentData()); }

PersistentDataStorage::DataMap PersistentDataStorage::ReadDocument(const std::string& text,
                                                                   PersistentFields::Problems* problems) {
  // Throws on malformed or truncated text, invalid UTF-8 and "", and past the nesting limit.
  const DocumentTree document(text);
  const DocumentTree::Node* root = RecordsOf(document);
  return root ? PersistentFields::ReadRecordMap(document, *root, PersistentFields::Place{nullptr, "$"}, problems)
              : DataMap{};
}

const DocumentTree::Node* PersistentDataStorage::RecordsOf(const DocumentTree& document) {
  const DocumentTree::Node& root = document.Root();
  if (root.kind == DocumentTree::Kind::Null) return nullptr;
  if (root.kind != DocumentTree::Kind::Object)
    throw PersistentDataError(std::string("expected an object of records, got ") + root.TypeName());
  return &root;
}

PersistentDataStorage::DataMap PersistentDataStorage::ReadDocument(const std::string& text,
                                                                   PersistentFields::Problems* problems,
                                                                   const StoredRecordReader& reader,
                                                                   TakenTexts* taken) {
  if (!reader) return ReadDocument(text, problems);
  const DocumentTree document(text);
  const DocumentTree::Node* root = RecordsOf(document);
  if (!root) return {};
  const PersistentFields::Place where{nullptr, "$"};
  DataMap records;
  std::string piece;
  size_t lastTaken = 0;
  document.ForEachChild(*root, [&](const DocumentTree::Node& member) {
    const std::string_view key = document.Key(member);
    // The reader prints the record's text after its key, into the piece the document keeps; the
    // records it takes are most often of one size.
    piece.clear();
    piece.reserve(lastTaken);
    RecordTextWriter out(piece);
    out.String(key);
    piece += ':';
    const size_t textAt = piece.size();
    if (reader(key, document, member, piece)) {
      lastTaken = piece.size();
      taken->push_back(TakenRecord{std::string(key), std::move(piece), textAt});
      return;
    }
    auto record = PersistentFields::ReadRecord(document, member, PersistentFields::Place{&where, key}, problems);
    if (record) records.insert_or_assign(records.end(), std::string(key), std::move(record));
  });
  return records;
}

std::string PersistentDataStorage::WriteDocument(DataMap& records) {
  // Throws on texts that are not valid UTF-8, before anything is stored.
  std::string text;
  RecordTextWriter out(text);
  PersistentFields::WriteRecordMap(records, out);
  return text;
}

PersistentDataStorage::DataMap PersistentDataStorage::LoadJsonFile(const std::string& key) const {
  return ReadDocument(Preferences::Instance().GetString(key, ""));
}
