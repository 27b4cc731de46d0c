/*
 * Exercises the store that keeps the game's records as one JSON document under a preferences key.
 * Records list their members in Fields, are tagged with their Type and may hold other records; the
 * store creates them from the text, hands them out by key and writes them back on Save. Most tests
 * put a text into in-memory preferences, load it and check three things: what survived, what was
 * logged, and whether the unreadable original was set aside before being overwritten. The rest
 * cover incremental saving and the binding of records to content objects.
 */
#include "core/PersistentDataStorage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "core/LogCapture.h"
#include "core/PersistentRecord.h"
#include "core/TreeStorage.h"
#include "platform/prefs/MemoryPreferences.h"

namespace {
// Records shaped like the game's: a level record nested in a tree record, and a floor record
// holding a map of slot records.
struct LevelRecord : PersistentRecord<LevelRecord> {
  // Written as "$type" beside the record's members, and used on reading to find the class to
  // create. Changing it makes stored records of this kind unreadable.
  static constexpr const char* Type = "TestUpgrader+LevelRecord";
  int32_t seed = 0;
  int32_t currentLevel = 0;
  // One list serves reading and writing: each member is passed by reference under its name in the
  // document. A member that is absent or unusable in the text keeps the initial value given above.
  void Fields(PersistentFields& f) override {
    f("seed", seed);
    f("currentLevel", currentLevel);
  }
};

struct TreeRecord : PersistentRecord<TreeRecord> {
  static constexpr const char* Type = "TestTree+PersistentData";
  bool collectCard = false;
  int32_t indexShowUI = 0;
  bool plantting = false;
  // An empty optional is written as null, not left out.
  std::optional<std::string> note;
  // Held through the base class, so the nested record needs its own "$type", and users have to
  // Cast it back.
  std::shared_ptr<AbstractPersistentData> upgraderData;
  void Fields(PersistentFields& f) override {
    f("collectCard", collectCard);
    f("indexShowUI", indexShowUI);
    f("plantting", plantting);
    f("note", note);
    f("upgraderData", upgraderData);
  }
};

struct FloorRecord : PersistentRecord<FloorRecord> {
  static constexpr const char* Type = "TestFloor+PersistentData";
  std::string name;
  PersistentFields::RecordMap slots;
  void Fields(PersistentFields& f) override {
    f("name", name);
    f("slots", slots);
  }
};

// Derives its values from the level, so that a test can recognise the record: level 5 gives an
// indexShowUI of 50 and a nested currentLevel of 5.
std::shared_ptr<TreeRecord> MakeTree(int level, bool plantting) {
  auto tree = std::make_shared<TreeRecord>();
  tree->plantting = plantting;
  tree->indexShowUI = level * 10;
  auto upgrader = std::make_shared<LevelRecord>();
  upgrader->currentLevel = level;
  upgrader->seed = 2;
  tree->upgraderData = upgrader;
  return tree;
}

class PersistentDataStorageTest : public ::testing::Test {
 protected:
  // Each test starts with empty preferences held in memory.
  void SetUp() override { Preferences::SetInstance(std::make_unique<MemoryPreferences>()); }
  Preferences& Prefs() { return Preferences::Instance(); }
};
}  // namespace

TEST_F(PersistentDataStorageTest, FirstRunIsEmptyAndLogsNothing) {
  LogCapture log;
  TreeStorage store;
  // A missing key is an ordinary first run and isn't logged, whereas a key holding an empty text
  // counts as a failed read.
  EXPECT_TRUE(store.Data().empty());
  EXPECT_EQ(store.Path(), "KEY_TreeData");
  EXPECT_EQ(log.CountStartingWith("Load Data Exception "), 0);
  // A document that is there but empty did not read: that is reported.
  Prefs().SetString("KEY_TreeData", "");
  store.Reload();
  EXPECT_EQ(log.CountStartingWith("Load Data Exception "), 1);
}

TEST_F(PersistentDataStorageTest, RoundTripKeepsNestedRecordsAndMaps) {
  {
    PersistentDataStorage store("Doc");
    store.Set("tree_1", MakeTree(5, true));
    auto floor = std::make_shared<FloorRecord>();
    floor->name = "ground";
    floor->slots["0"] = MakeTree(1, false);
    floor->slots["3"] = MakeTree(2, true);
    store.Set("0", floor);
    store.Save();
  }
  // A second store on the same key has only the saved text to go by, so everything checked below
  // went through the document.
  PersistentDataStorage reread("Doc");
  auto tree = AbstractPersistentData::Cast<TreeRecord>(reread["tree_1"]);
  EXPECT_TRUE(tree->plantting);
  EXPECT_EQ(tree->indexShowUI, 50);
  EXPECT_FALSE(tree->note.has_value());
  EXPECT_EQ(AbstractPersistentData::Cast<LevelRecord>(tree->upgraderData)->currentLevel, 5);
  auto floor = AbstractPersistentData::Cast<FloorRecord>(reread["0"]);
  EXPECT_EQ(floor->name, "ground");
  ASSERT_EQ(floor->slots.size(), 2u);
  EXPECT_EQ(AbstractPersistentData::Cast<LevelRecord>(
                AbstractPersistentData::Cast<TreeRecord>(floor->slots["3"])->upgraderData)
                ->currentLevel,
            2);
}

TEST_F(PersistentDataStorageTest, DocumentFormatNamesTypesAndIsCompact) {
  PersistentDataStorage store("Doc");
  store.Set("tree_1", MakeTree(3, false));
  store.Save();
  std::string text = Prefs().GetString("Doc");
  // None of the stored values contains a space or a line break, so finding one would mean that the
  // writer adds formatting.
  EXPECT_EQ(text.find_first_of("\n "), std::string::npos);
  auto document = nlohmann::json::parse(text);
  EXPECT_EQ(document["tree_1"]["$type"], "TestTree+PersistentData");
  EXPECT_EQ(document["tree_1"]["upgraderData"]["$type"], "TestUpgrader+LevelRecord");
  EXPECT_EQ(document["tree_1"]["upgraderData"]["currentLevel"], 3);
  EXPECT_TRUE(document["tree_1"]["note"].is_null());
  EXPECT_EQ(document["tree_1"]["plantting"], false);
}

TEST_F(PersistentDataStorageTest, ReadingIgnoresOrderWhitespaceAndUnknownMembers) {
  // In both records "$type" comes after other members, so the reader can't depend on meeting the
  // type first.
  Prefs().SetString("Doc", R"({"t":{"upgraderData":{"currentLevel":4,"$type":"TestUpgrader+LevelRecord"},
      "extra": [1,2], "$type":"TestTree+PersistentData", "indexShowUI": 7}})");
  PersistentDataStorage store("Doc");
  auto tree = AbstractPersistentData::Cast<TreeRecord>(store["t"]);
  EXPECT_FALSE(tree->plantting);  // absent member keeps the default
  EXPECT_EQ(tree->indexShowUI, 7);
  EXPECT_EQ(AbstractPersistentData::Cast<LevelRecord>(tree->upgraderData)->currentLevel, 4);
}

TEST_F(PersistentDataStorageTest, TextThatIsNotADocumentIsDiscardedWholeAndKeptAsideBeforeTheNextSave) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"malformed", "{\"t\": {"},
      {"truncated", R"({"keep":{"$type":"TestTree+PersistentData","indexShowUI":9}, "t":{"$ty)"},
      {"invalid UTF-8", "{\"t\":{\"$type\":\"TestTree+PersistentData\",\"note\":\"\xff\xfe\"}}"},
      {"not an object", "[1,2,3]"},
      {"nested too deeply", "{\"t\":" + std::string(200, '[') + std::string(200, ']') + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    // A good document is loaded first, so there are records in memory that a failed reload could
    // damage.
    Prefs().SetString("Doc", R"({"keep":{"$type":"TestTree+PersistentData","indexShowUI":9}})");
    PersistentDataStorage store("Doc");
    ASSERT_TRUE(store["keep"]);
    LogCapture log;
    Prefs().SetString("Doc", c.text);
    store.Reload();
    EXPECT_EQ(log.CountStartingWith("Load Data Exception "), 1);
    // The records in memory stay as they were.
    ASSERT_EQ(store.Data().size(), 1u);
    EXPECT_EQ(AbstractPersistentData::Cast<TreeRecord>(store["keep"])->indexShowUI, 9);
    // Reading alone sets nothing aside. The copy is made by the save that is about to overwrite
    // the text, and the second save makes no further one.
    EXPECT_TRUE(Prefs().Quarantined().empty());
    store.Save();
    auto kept = Prefs().Quarantined();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].key, "Doc");
    EXPECT_EQ(kept[0].value, c.text);
    store.Save();
    EXPECT_EQ(Prefs().Quarantined().size(), 1u);  // kept once, before the first overwrite
  }
}

TEST_F(PersistentDataStorageTest, AFirstRunHasNothingToKeepAside) {
  PersistentDataStorage store("Doc");
  store.Set("a", MakeTree(1, false));
  store.Save();
  // No stored text means no failed read, so the first save has nothing to preserve.
  EXPECT_TRUE(Prefs().Quarantined().empty());
}

TEST_F(PersistentDataStorageTest, ABadMemberCostsOnlyItself) {
  // Beside "keep" and "other" (a tree whose level is "x"), each document holds one bad part.
  struct Case {
    const char* name;
    const char* part;
    int otherIndexShowUI;  // the bad member keeps its default
    bool partRecordLoads;
  };
  // A record whose type is unknown or missing, or which is no object, is lost as a whole. A record
  // with a known type survives and loses only the bad member. 1.5 must not be cut to 1, and
  // 4294967296 is 2 to the power of 32, which would shrink to 0 if it were forced into 32 bits.
  const Case cases[] = {
      {"unknown type", R"("t":{"$type":"Nobody+Record"})", 0, false},
      {"no type", R"("t":{"plantting":true})", 0, false},
      {"a record that is not an object", R"("t":7)", 0, false},
      {"wrong field type", R"("t":{"$type":"TestTree+PersistentData","plantting":"yes","indexShowUI":3})", 0, true},
      {"fraction for integer", R"("t":{"$type":"TestTree+PersistentData","indexShowUI":1.5})", 0, true},
      {"integer out of range", R"("t":{"$type":"TestTree+PersistentData","indexShowUI":4294967296})", 0, true},
      {"bad record in a map",
       R"("t":{"$type":"TestFloor+PersistentData","name":"f","slots":{"0":{"$type":"X"},"1":{"$type":"TestTree+PersistentData"}}})",
       0, true},
      {"unknown type of a nested record", R"("t":{"$type":"TestTree+PersistentData","upgraderData":{"$type":"Y"}})", 0,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    const std::string text = std::string(R"({"keep":{"$type":"TestTree+PersistentData","indexShowUI":9,)") +
                             R"("upgraderData":{"$type":"TestUpgrader+LevelRecord","currentLevel":4}},)" +
                             R"("other":{"$type":"TestTree+PersistentData","indexShowUI":"x","plantting":true},)" +
                             c.part + "}";
    Prefs().SetString("Doc", text);
    LogCapture log;
    PersistentDataStorage store("Doc");
    // Each bad part is reported once, and reading goes on behind it.
    EXPECT_EQ(log.CountStartingWith("Load Data Exception "), 2);  // the level of "other", and the part
    auto keep = AbstractPersistentData::Cast<TreeRecord>(store["keep"]);
    EXPECT_EQ(keep->indexShowUI, 9);
    EXPECT_EQ(AbstractPersistentData::Cast<LevelRecord>(keep->upgraderData)->currentLevel, 4);
    auto other = AbstractPersistentData::Cast<TreeRecord>(store["other"]);
    EXPECT_EQ(other->indexShowUI, c.otherIndexShowUI);
    EXPECT_TRUE(other->plantting);
    // "t" is there exactly when its own type could be resolved, whatever happened to the members
    // inside it.
    EXPECT_EQ(store["t"] != nullptr, c.partRecordLoads);

    // The document written now lacks the bad parts. That is why the complete original is set
    // aside, even though most of it loaded.
    store.Save();
    auto kept = Prefs().Quarantined();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].value, text);
    // What was written back reads cleanly.
    LogCapture again;
    PersistentDataStorage reread("Doc");
    EXPECT_EQ(again.CountStartingWith("Load Data Exception "), 0);
  }
}

TEST_F(PersistentDataStorageTest, TheGoodPartsOfAFloorLoadBesideABadSlot) {
  Prefs().SetString("Doc", R"({"f":{"$type":"TestFloor+PersistentData","name":"ground",
      "slots":{"0":{"$type":"TestTree+PersistentData","indexShowUI":2},"1":{"$type":"Gone+Record"},
               "2":{"$type":"TestTree+PersistentData","indexShowUI":[1]}}}})");
  PersistentDataStorage store("Doc");
  auto floor = AbstractPersistentData::Cast<FloorRecord>(store["f"]);
  EXPECT_EQ(floor->name, "ground");
  // Slot "1" has no known type and is dropped. Slot "2" has one, so it stays, with its unusable
  // indexShowUI at the default of 0.
  ASSERT_EQ(floor->slots.size(), 2u);
  EXPECT_EQ(AbstractPersistentData::Cast<TreeRecord>(floor->slots["0"])->indexShowUI, 2);
  EXPECT_EQ(AbstractPersistentData::Cast<TreeRecord>(floor->slots["2"])->indexShowUI, 0);
}

TEST_F(PersistentDataStorageTest, NullDocumentIsAnEmptyStore) {
  // The JSON value null is read as a document without records.
  Prefs().SetString("Doc", "null");
  PersistentDataStorage store("Doc");
  EXPECT_TRUE(store.Data().empty());
}

TEST_F(PersistentDataStorageTest, SettingNoneRemovesTheMember) {
  PersistentDataStorage store("Doc");
  store.Set("a", MakeTree(1, false));
  store.Set("b", MakeTree(2, false));
  // Setting a null record removes the key; the document doesn't get a member holding null.
  store.Set("a", nullptr);
  store.Save();
  auto document = nlohmann::json::parse(Prefs().GetString("Doc"));
  EXPECT_FALSE(document.contains("a"));
  EXPECT_TRUE(document.contains("b"));
}

TEST_F(PersistentDataStorageTest, AFailedWriteRaisesAndKeepsTheStoredText) {
  PersistentDataStorage store("Doc");
  store.Set("a", MakeTree(1, false));
  store.Save();
  std::string before = Prefs().GetString("Doc");
  auto bad = MakeTree(2, false);
  // JSON text has to be UTF-8, and the byte 0xFF never occurs in it, so this record can't be
  // written.
  bad->note = std::string("\xff\xfe");  // not UTF-8
  store.Set("b", bad);
  // The whole document has to be built before the stored text is touched, so the failure leaves
  // the previous text in place, complete with "a".
  EXPECT_ANY_THROW(store.Save());
  EXPECT_EQ(Prefs().GetString("Doc"), before);
  // Not forgotten: the record still fails until it is mended, then both are written.
  EXPECT_ANY_THROW(store.Save());
  bad->note = "mended";
  // Set again after the edit, which tells the store that the record has changed.
  store.Set("b", bad);
  store.Save();
  auto document = nlohmann::json::parse(Prefs().GetString("Doc"));
  EXPECT_TRUE(document.contains("a"));
  EXPECT_EQ(document["b"]["note"], "mended");
}

// A save serialises only the records set since the last one and builds the document from the
// texts it kept: after every step the stored text is the document written whole.
TEST_F(PersistentDataStorageTest, TheDocumentBuiltFromKeptRecordsMatchesTheWholeDocument) {
  // One store goes through all the steps in order, and each step starts from what the earlier ones
  // left, so they can't be reordered freely.
  PersistentDataStorage store("Doc");
  struct Step {
    const char* name;
    std::function<void()> change;
    bool keepsTheTextRead = false;  // a document read cleanly is not written again unchanged
  };
  // Leaves out members that the writer would include, such as "note" and "plantting". A text left
  // as it was read can therefore be told from one written anew.
  const std::string read = R"({"z":{"$type":"TestTree+PersistentData","indexShowUI":5}})";
  // The edit in place happens without a call to Set. The store can only allow for it because the
  // record was reached through the writable Data(), after which the kept texts can't be relied on.
  const Step steps[] = {
      {"first records",
       [&] {
         store.Set("b", MakeTree(1, false));
         store.Set("a", MakeTree(2, true));
       }},
      {"one record replaced", [&] { store.Set("a", MakeTree(7, false)); }},
      {"a record added before the others", [&] { store.Set("0", MakeTree(3, false)); }},
      {"a record removed", [&] { store.Set("b", nullptr); }},
      {"a removed key removed again", [&] { store.Set("b", nullptr); }},
      {"a record edited in place",
       [&] { AbstractPersistentData::Cast<TreeRecord>(store.Data().at("a"))->indexShowUI = 99; }},
      {"a key that needs escaping", [&] { store.Set("quote \" and \\", MakeTree(4, false)); }},
      {"the document read again",
       [&] {
         Prefs().SetString("Doc", read);
         store.Reload();
       },
       true},
      {"a record set after the read", [&] { store.Set("y", MakeTree(5, false)); }},
      {"the document read again, then the record it holds set as it was read",
       [&] {
         Prefs().SetString("Doc", read);
         store.Reload();
         // The record is the same, but Set counts as a change: the document is written in full and
         // doesn't keep the shorter text that was read.
         store.Set("z", store.Get("z"));
       }},
      {"the store lost the document", [&] { Prefs().DeleteAll(); }},
      {"nothing changed", [] {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // Saving after each step lets a stale kept text show up right at the step that caused it.
    // After DeleteAll this has to bring the whole document back, although no record has changed.
    store.Save();
    // A copy through the read-only view, which leaves the kept texts standing.
    PersistentDataStorage::DataMap records = std::as_const(store).Data();
    // WriteDocument serialises the complete map and serves as the reference for the text put
    // together from kept pieces.
    EXPECT_EQ(Prefs().GetString("Doc"), step.keepsTheTextRead ? read : PersistentDataStorage::WriteDocument(records));
  }
}

TEST_F(PersistentDataStorageTest, ARecordOfAnotherClassIsRefused) {
  std::shared_ptr<AbstractPersistentData> record = std::make_shared<LevelRecord>();
  // Cast checks the actual class of the record and throws instead of returning null, so callers
  // can use the result directly.
  EXPECT_THROW(AbstractPersistentData::Cast<TreeRecord>(record), std::bad_cast);
  EXPECT_NO_THROW(AbstractPersistentData::Cast<LevelRecord>(record));
}

namespace {
// A content object shaped like a tree type: its level lives in a LevelRecord.
class Sapling : public IDataPersistent {
 public:
  explicit Sapling(std::string id) : id(std::move(id)) {}
  std::string Key() const override { return id; }
  // Builds a new record from the current level on each call, so a record handed out earlier
  // doesn't follow later changes of the object.
  std::shared_ptr<AbstractPersistentData> GetPersistentData() override {
    auto record = std::make_shared<LevelRecord>();
    record->currentLevel = level;
    return record;
  }
  void BindPersistentData(std::shared_ptr<AbstractPersistentData> data) override {
    // For a record of another class, Cast throws before the assignment, so the level keeps its
    // value.
    level = AbstractPersistentData::Cast<LevelRecord>(data)->currentLevel;
  }
  std::string id;
  int level = 1;
};
}  // namespace

TEST_F(PersistentDataStorageTest, CataloguesBindAndPutTheirObjects) {
  {
    PersistentDataStorage store("Doc");
    Sapling oak("oak"), pine("pine");
    oak.level = 12;
    pine.level = 3;
    // Put stores the object's record under the object's own Key().
    store.Put(oak);
    store.Put(pine);
    store.Set("retired", MakeTree(1, false));  // no object has this key any more: kept
    store.Set("pine", MakeTree(2, false));     // a foreign record under an object's key
    store.Save();
  }
  PersistentDataStorage store("Doc");
  Sapling oak("oak"), pine("pine"), fresh("fresh");
  // Starts after the store has loaded, so only messages from the binding are counted.
  LogCapture log;
  EXPECT_TRUE(store.BindTo(oak));
  // The record under "pine" is a TreeRecord, which Sapling can't take. The exception doesn't get
  // out of BindTo; the caller sees false. "fresh" has no record and gives false as well, and the
  // two leave one log line between them.
  EXPECT_FALSE(store.BindTo(pine));
  EXPECT_FALSE(store.BindTo(fresh));
  EXPECT_EQ(oak.level, 12);
  EXPECT_EQ(pine.level, 1);  // refused: keeps its initial state
  EXPECT_EQ(fresh.level, 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  // Only "oak" is put back, yet the saved document still holds "retired": records without an
  // object are carried along from one save to the next.
  store.Put(oak);
  store.Save();
  EXPECT_TRUE(nlohmann::json::parse(Preferences::Instance().GetString("Doc")).contains("retired"));
}
