/*
 * Writes item records, turning an exception from the storage into a logged false so that a
 * purchase can stop before its balance is written.
 */
#include "economy/ItemRecords.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

void ItemRecords::CommitPurchase(PersistentDataStorage& storage, IDataPersistent& item,
                                 const std::function<void()>& writeBalance, const char* kind) {
  storage.Put(item);
  if (!Save(storage, kind, "record")) return;
  writeBalance();
  // A failed flush is only logged; the caller gets no result to act on.
  if (!Preferences::Instance().Flush(Preferences::Durability::Full))
    Log::Error("{} upgrade: the store did not commit", kind);
}

bool ItemRecords::Save(PersistentDataStorage& storage, const char* kind, const char* what) {
  try {
    storage.Save();
    return true;
  } catch (const std::exception& error) {
    Log::Error("{} {} not saved: {}", kind, what, error.what());
    return false;
  }
}
