// Owners of many records hand their records to the storage as text (SetText): the document
// written must be the one the same records would print, whatever else the storage does meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/PersistentDataStorage.h"
#include "core/PersistentRecord.h"
#include "platform/prefs/MemoryPreferences.h"

namespace {

struct CountRecord : PersistentRecord<CountRecord> {
  static constexpr const char* Type = "TestCount+PersistentData";
  int32_t count = 0;
  std::string name;
  void Fields(PersistentFields& f) override {
    f("count", count);
    f("name", name);
  }
};

std::shared_ptr<CountRecord> Count(int count) {
  auto record = std::make_shared<CountRecord>();
  record->count = count;
  record->name = "n" + std::to_string(count);
  return record;
}

std::string TextOf(const std::shared_ptr<CountRecord>& record) {
  std::string text;
  RecordTextWriter out(text);
  PersistentFields::WriteRecord(record.get(), out);
  return text;
}

TEST(RecordTextPiecesTest, TextsSetBesideRecordsMakeTheDocumentTheRecordsWould) {
  Preferences::SetInstance(std::make_unique<MemoryPreferences>());
  PersistentDataStorage store("Doc");
  PersistentDataStorage::DataMap expected;
  auto set = [&](const std::string& key, int count) {
    store.Set(key, Count(count));
    expected[key] = Count(count);
  };
  auto setText = [&](const std::string& key, int count) {
    store.SetText(key, TextOf(Count(count)));
    expected[key] = Count(count);
  };
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"records",
       [&] {
         set("a", 1);
         set("b", 2);
         set("c", 3);
       }},
      {"one given as text", [&] { setText("b", 20); }},
      {"the same text again", [&] { setText("b", 20); }},
      {"a record edited in place: every record is made again, the text stays",
       [&] {
         AbstractPersistentData::Cast<CountRecord>(store.Data().at("a"))->count = 10;
         auto edited = Count(10);
         edited->name = "n1";
         expected["a"] = edited;
       }},
      {"a text set as a record again", [&] { set("b", 21); }},
      {"a new key given as text, then removed",
       [&] {
         setText("d", 4);
         store.Set("d", nullptr);
         expected.erase("d");
       }},
      {"a key that needs escaping, as text", [&] { setText("quote \" and \\", 5); }},
      {"the store lost the document", [&] { Preferences::Instance().DeleteAll(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    store.Save();
    EXPECT_EQ(Preferences::Instance().GetString("Doc"), PersistentDataStorage::WriteDocument(expected));
  }
  EXPECT_EQ(store.Get("quote \" and \\"), nullptr) << "a record given as text holds no record object";

  // Read again, the texts are records like any other.
  PersistentDataStorage again("Doc");
  for (const auto& [key, record] : expected) {
    ASSERT_NE(again.Get(key), nullptr) << key;
    EXPECT_EQ(AbstractPersistentData::Cast<CountRecord>(again.Get(key))->count,
              AbstractPersistentData::Cast<CountRecord>(record)->count);
  }
}

}  // namespace
