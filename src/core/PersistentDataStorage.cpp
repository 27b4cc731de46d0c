#include "core/PersistentDataStorage.h"

#include <cstdint>
#include <exception>
#include <typeinfo>

#include "core/PersistentDataError.h"
#include "core/PersistentFields.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

PersistentDataStorage::PersistentDataStorage(std::string path) : path(std::move(path)) { Reload(); }

void PersistentDataStorage::Reload() {
  // Read again or not, the records in memory are no longer known to match the stored text.
  documentText.MarkAllChanged();
  Preferences& store = Preferences::Instance();
  // No document yet is a first start, not a fault: nothing to read and nothing to report.
  if (!store.HasKey(path)) return;
  const std::string text = store.GetString(path, "");
  PersistentFields::Problems problems;
  try {
    data = ReadDocument(text, &problems);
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
  if (changed) store.SetString(path, documentText.Text());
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
  const DocumentTree::Node& root = document.Root();
  if (root.kind == DocumentTree::Kind::Null) return {};
  if (root.kind != DocumentTree::Kind::Object)
    throw PersistentDataError(std::string("expected an object of records, got ") + root.TypeName());
  return PersistentFields::ReadRecordMap(document, root, PersistentFields::Place{nullptr, "$"}, problems);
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
