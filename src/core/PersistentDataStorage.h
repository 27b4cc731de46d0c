#pragma once
// Keeps the records of one category in memory, keyed by text, and stores them as one JSON
// document under one preferences key:
//   { "<key>": { "$type": "Owner+Record", "<field>": ..., ... }, ... }
// An absent document is a first start: the store begins empty, and nothing is logged.
// A document is read member by member: a bad member keeps its default and a record of an unknown
// class is left out, each logged ("Load Data Exception ..."); a document that is not JSON at all
// (truncated, invalid UTF-8) is discarded and the records in memory stay as they were. Either way
// the text as found is kept in the store's quarantine before the next save first overwrites it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AbstractPersistentData.h"
#include "core/IDataPersistent.h"
#include "core/PersistentFields.h"
#include "core/RecordDocumentText.h"

class PersistentDataStorage {
 public:
  using DataMap = std::map<std::string, std::shared_ptr<AbstractPersistentData>>;

  // Offered each record of the document before its record object is made: true when the owner
  // took the record straight from its node (it checked it and bound it, with nothing to report)
  // and appended to `text` the compact text a record object of it would print.
  using StoredRecordReader = std::function<bool(std::string_view key, const DocumentTree& document,
                                                const DocumentTree::Node& record, std::string& text)>;
  struct Unread {};
  // Offered the whole stored text before it is read into nodes: true when the owner took every
  // record straight from the text (checked and bound, with nothing to report), each listed in
  // `taken`, in key order, with where its key and piece stand in the text; false, with nothing
  // taken or changed, leaves the document to be read as ever.
  using StoredTextReader =
      std::function<bool(std::string_view text, std::vector<RecordDocumentText::StoredPiece>& taken)>;

  // Reads the document stored under `path`.
  explicit PersistentDataStorage(std::string path);
  // Reads nothing yet: the owner reads the document when it is ready to take records (Reload).
  PersistentDataStorage(std::string path, Unread) : path(std::move(path)) {}
  virtual ~PersistentDataStorage() = default;

  // Reads the stored document again, offering the whole text to `textReader` first, then each
  // record to `reader`: a record it takes has no record object (it reads as null here) and its
  // text is kept as the stored piece, as SetText keeps one.
  void Reload(const StoredRecordReader& reader = nullptr, const StoredTextReader& textReader = nullptr);
  // Whether the document was read (by the constructor or by Reload).
  bool WasRead() const { return wasRead; }
  // Writes the document (not flushed: the full save flushes), serialising only the records set
  // since the last save; an unchanged document is not written again. Throws when the records
  // cannot be written; the stored text is then left as it was.
  void Save();
  // Serialises up to `budget` of the records set since the last save, ahead of it; true when
  // none is left.
  bool PrepareSave(size_t budget) { return documentText.Prepare(data, budget); }

  // The record under `key`, or null.
  std::shared_ptr<AbstractPersistentData> operator[](const std::string& key) const;
  std::shared_ptr<AbstractPersistentData> Get(const std::string& key) const { return (*this)[key]; }
  // A null record removes the key.
  void Set(const std::string& key, std::shared_ptr<AbstractPersistentData> record);
  // The record under `key` as its compact text, printed by its owner straight from its state
  // (byte for byte what PersistentFields would print of the record it would make), for owners of
  // many records: no record object is made, and the one held under `key` is dropped, so the key
  // reads as null here until it is Set again.
  void SetText(const std::string& key, std::string_view recordText);

  // The catalogue steps. BindTo gives an object its record when one is stored under its key
  // (true); a record of another class is skipped with a logged error, so the other objects
  // still load. Put stores a fresh record of the object under its key.
  bool BindTo(IDataPersistent& object) const;
  void Put(IDataPersistent& object);

  // The records to edit in place: every one of them is serialised again at the next save.
  DataMap& Data() {
    documentText.MarkAllChanged();
    return data;
  }
  const DataMap& Data() const { return data; }
  const std::string& Path() const { return path; }

  // The document forms, for the store and for tools. ReadDocument throws when the text is not a
  // JSON object and lists in *problems what did not read inside it; WriteDocument emits the
  // compact document.
  static DataMap ReadDocument(const std::string& text, PersistentFields::Problems* problems = nullptr);
  // The same; the records `reader` takes are left out of the map, listed in *taken with their
  // pieces of the document ("\"key\":" and the record's text).
  struct TakenRecord {
    std::string key;
    std::string piece;
    size_t textAt = 0;  // where the record's text starts in the piece
  };
  using TakenTexts = std::vector<TakenRecord>;
  static DataMap ReadDocument(const std::string& text, PersistentFields::Problems* problems,
                              const StoredRecordReader& reader, TakenTexts* taken);
  static std::string WriteDocument(DataMap& records);

 protected:
  DataMap LoadJsonFile(const std::string& key) const;

  std::string path;
  DataMap data;
  RecordDocumentText documentText;

 private:
  // The document's root object of records; null for a document that is null; throws for any
  // other value.
  static const DocumentTree::Node* RecordsOf(const DocumentTree& document);
  void KeepUntilOverwritten(const std::string& text, std::string reason);
  // The stored text of a document that did not read cleanly, until it is kept aside.
  std::optional<std::string> unreadText;
  std::string unreadReason;
  bool wasRead = false;
};
