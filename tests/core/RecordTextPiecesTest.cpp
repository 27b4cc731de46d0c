// Owners of many records hand their records to the storage as text (SetText): the document
// written must be the one the same records would print, whatever else the storage does meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

TEST(RecordTextPiecesTest, ADocumentTakenWholeFromItsTextIsWrittenAsItsRecordsWouldBe) {
  Preferences::SetInstance(std::make_unique<MemoryPreferences>());
  PersistentDataStorage::DataMap expected{{"a", Count(1)}, {"b", Count(2)}, {"c", Count(3)}};
  // The document as a save prints it, and where each record's key and piece stand in it.
  std::string stored = "{";
  std::vector<RecordDocumentText::StoredPiece> pieces;
  for (const auto& [key, record] : expected) {
    if (stored.size() > 1) stored += ',';
    const size_t pieceAt = stored.size();
    stored += "\"" + key + "\":" + TextOf(AbstractPersistentData::Cast<CountRecord>(record));
    pieces.push_back({pieceAt + 1, key.size(), pieceAt, stored.size() - pieceAt});
  }
  stored += '}';
  ASSERT_EQ(stored, PersistentDataStorage::WriteDocument(expected));
  Preferences::Instance().SetString("Doc", stored);

  PersistentDataStorage store("Doc", PersistentDataStorage::Unread{});
  store.Reload(nullptr, [&](std::string_view text, std::vector<RecordDocumentText::StoredPiece>& taken) {
    EXPECT_EQ(text, stored);
    taken = pieces;
    return true;
  });
  EXPECT_EQ(store.Get("a"), nullptr) << "a record taken from the text holds no record object";
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"nothing changed", [] {}},
      // Nothing to make: the pieces are the stored text's.
      {"the records made ahead of the save", [&] { EXPECT_TRUE(store.PrepareSave(1)); }},
      {"one given as text",
       [&] {
         store.SetText("b", TextOf(Count(20)));
         expected["b"] = Count(20);
       }},
      {"a new record",
       [&] {
         store.Set("d", Count(4));
         expected["d"] = Count(4);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    store.Save();
    EXPECT_EQ(Preferences::Instance().GetString("Doc"), PersistentDataStorage::WriteDocument(expected));
  }
}

}  // namespace

namespace {

// The store keeps the text a save hands it, and a flush may still be writing the one before: a
// text handed out is never written over while anyone holds it, however often texts are made.
TEST(RecordTextPiecesTest, ATextHandedOutIsNeverWrittenOverWhileHeld) {
  RecordDocumentText document;
  RecordDocumentText::DataMap records;
  std::vector<std::pair<std::shared_ptr<const std::string>, std::string>> held;
  for (int save = 1; save <= 8; ++save) {
    records["a"] = Count(save);
    document.MarkChanged("a");
    ASSERT_TRUE(document.Update(records));
    std::shared_ptr<const std::string> text = document.Text();
    held.emplace_back(text, *text);
    // Now and then the holders let go of all but the newest, as a store does once a save has
    // replaced its text and the flush of the one before has ended.
    if (save % 3 == 0) held.erase(held.begin(), held.end() - 1);
    for (const auto& [kept, asMade] : held) EXPECT_EQ(*kept, asMade) << "after save " << save;
  }
  EXPECT_EQ(*held.back().first, "{\"a\":" + TextOf(Count(8)) + "}");
}

}  // namespace
