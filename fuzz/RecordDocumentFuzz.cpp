// Reads arbitrary text as a saved record document, member by member. Whatever reads writes back
// to a document that reads cleanly to the same text again; text that is not a document fails with
// an exception, is kept aside before it is overwritten, and never crashes.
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
  Log::SetListener(&Quiet, nullptr);
  std::string text(reinterpret_cast<const char*>(bytes), size);
  PersistentDataStorage::DataMap records;
  PersistentFields::Problems problems;
  try {
    records = PersistentDataStorage::ReadDocument(text, &problems);
  } catch (const std::exception&) {
    // The store path: the failure is logged, the store stays empty and the text is kept aside
    // before the first save.
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    Preferences::Instance().SetString("Doc", text);
    PersistentDataStorage store("Doc");
    if (!store.Data().empty()) std::abort();
    if (!text.empty()) {
      store.Save();
      auto kept = Preferences::Instance().Quarantined();
      if (kept.size() != 1 || kept[0].value != text) std::abort();
    }
    return 0;
  }
  std::string written;
  try {
    written = PersistentDataStorage::WriteDocument(records);
  } catch (const std::exception&) {
    return 0;  // texts that are not UTF-8 cannot be written; Save reports that to its caller
  }
  // What was read, bad members and all, writes back to a document that reads cleanly.
  PersistentFields::Problems again;
  auto reread = PersistentDataStorage::ReadDocument(written, &again);
  if (!again.empty()) std::abort();
  if (PersistentDataStorage::WriteDocument(reread) != written) std::abort();
  return 0;
}
