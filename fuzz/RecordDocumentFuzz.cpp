// Reads arbitrary text as a saved record document. A document that reads must write back to a
// document that reads to the same text again; anything else must fail with an exception, never
// a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "core/PersistentDataStorage.h"
#include "core/PersistentRecord.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"

namespace {
struct LevelRecord : PersistentRecord<LevelRecord> {
  static constexpr const char* Type = "Upgrader+PersistentData";
  int32_t currentLevel = 0;
  void Fields(PersistentFields& f) override { f("currentLevel", currentLevel); }
};

struct TreeRecord : PersistentRecord<TreeRecord> {
  static constexpr const char* Type = "Tree+PersistentData";
  bool collectCard = false;
  int32_t indexShowUI = 0;
  bool plantting = false;
  int64_t stamp = 0;
  double share = 0;
  std::string name;
  std::optional<std::string> note;
  std::shared_ptr<AbstractPersistentData> upgraderData;
  void Fields(PersistentFields& f) override {
    f("collectCard", collectCard);
    f("indexShowUI", indexShowUI);
    f("plantting", plantting);
    f("stamp", stamp);
    f("share", share);
    f("name", name);
    f("note", note);
    f("upgraderData", upgraderData);
  }
};

struct FloorRecord : PersistentRecord<FloorRecord> {
  static constexpr const char* Type = "BoardItem+PersistentData";
  PersistentFields::RecordMap slots;
  void Fields(PersistentFields& f) override { f("slots", slots); }
};

const bool registered = PersistentDataFactory::Register<LevelRecord>() &&
                        PersistentDataFactory::Register<TreeRecord>() && PersistentDataFactory::Register<FloorRecord>();

void Quiet(Log::Level, std::string_view, void*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  (void)registered;
  std::string text(reinterpret_cast<const char*>(bytes), size);
  PersistentDataStorage::DataMap records;
  try {
    records = PersistentDataStorage::ReadDocument(text);
  } catch (const std::exception&) {
    // The store path: the failure is logged and the store stays empty.
    Log::SetListener(&Quiet, nullptr);
    Preferences::Instance().SetString("Doc", text);
    PersistentDataStorage store("Doc");
    if (!store.Data().empty()) std::abort();
    return 0;
  }
  std::string written;
  try {
    written = PersistentDataStorage::WriteDocument(records);
  } catch (const std::exception&) {
    return 0;  // texts that are not UTF-8 cannot be written; Save reports that to its caller
  }
  auto again = PersistentDataStorage::ReadDocument(written);
  if (PersistentDataStorage::WriteDocument(again) != written) std::abort();
  return 0;
}
