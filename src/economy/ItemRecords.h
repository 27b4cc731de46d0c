#pragma once
// How a catalogue of upgradable items (the boosters, the artifacts) writes their records: all of
// them at a save, or the one just bought together with the balance that paid it.
#include <functional>
#include <vector>

#include "core/IDataPersistent.h"
#include "core/PersistentDataStorage.h"

class ItemRecords {
 public:
  // Puts every item's record and saves the storage; a failure is logged and the game goes on.
  template <class Item>
  static void SaveAll(PersistentDataStorage& storage, const std::vector<Item*>& items, const char* kind) {
    for (Item* item : items) storage.Put(*item);
    Save(storage, kind, "records");
  }
  // The record of a level bought and the balance that paid it (`writeBalance`), in one durable
  // commit; a record that does not save leaves the balance unwritten too.
  static void CommitPurchase(PersistentDataStorage& storage, IDataPersistent& item,
                             const std::function<void()>& writeBalance, const char* kind);

 private:
  // Saves the storage; false, and the failure logged as "{kind} {what} not saved", when it throws.
  static bool Save(PersistentDataStorage& storage, const char* kind, const char* what);
};
