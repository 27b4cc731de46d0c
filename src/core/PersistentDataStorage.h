#pragma once
// Keeps the records of one category in memory, keyed by text, and stores them as one JSON
// document under one preferences key:
//   { "<key>": { "$type": "Owner+Record", "<field>": ..., ... }, ... }
// A document that cannot be read cleanly is discarded as a whole ("Load Data Exception ..." in the
// log) and the records in memory stay as they were.
#include <map>
#include <memory>
#include <string>

#include "core/AbstractPersistentData.h"
#include "core/IDataPersistent.h"
#include "core/RecordDocumentText.h"

class PersistentDataStorage {
 public:
  using DataMap = std::map<std::string, std::shared_ptr<AbstractPersistentData>>;

  // Reads the document stored under `path`.
  explicit PersistentDataStorage(std::string path);
  virtual ~PersistentDataStorage() = default;

  void Reload();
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

  // The document forms, for the store and for tools. ReadDocument throws on anything short of a
  // clean read; WriteDocument emits the compact document.
  static DataMap ReadDocument(const std::string& text);
  static std::string WriteDocument(DataMap& records);

 protected:
  DataMap LoadJsonFile(const std::string& key) const;

  std::string path;
  DataMap data;
  RecordDocumentText documentText;
};
