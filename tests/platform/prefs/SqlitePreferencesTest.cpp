/*
 * Checks the SQLite-backed store from two sides: through its own getters and setters, and through
 * a raw connection or the raw bytes of its file. The fixture gives each test a new folder. A
 * typical test writes, flushes, lets the store go out of scope so the file is closed, then reopens
 * it or reads the rows directly, so that a value still held in memory cannot pass for a saved one.
 * Later groups prepare the file before the first open: files that must be set aside whole, stores
 * made by hand that must be accepted, and single bad rows that must move to the quarantine table
 * while the rest stays readable.
 */
#include "platform/prefs/SqlitePreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

#include "platform/prefs/LogCapture.h"
#include "platform/prefs/PrefsTestFolder.h"

namespace {

using Value = SqlitePreferences::Value;

// The fallbacks differ from every value the tests store, so a getter that wrongly falls back shows
// up as a mismatch.
const std::string DefaultText = "default";
constexpr int32_t DefaultInt = -77;
constexpr float DefaultFloat = -7.5f;

// Calls the setter that matches the kind held in the variant. The `if constexpr` tests drop the
// other two calls at compile time, which also keeps a number from reaching SetString. A kind added
// to Value needs its own line here, since an unmatched one would write nothing.
void Write(Preferences& store, const std::string& key, const Value& value) {
  std::visit(
      [&](const auto& typed) {
        using T = std::decay_t<decltype(typed)>;
        if constexpr (std::is_same_v<T, std::string>) store.SetString(key, typed);
        if constexpr (std::is_same_v<T, int32_t>) store.SetInt(key, typed);
        if constexpr (std::is_same_v<T, float>) store.SetFloat(key, typed);
      },
      value);
}

// The getter of the value's own kind returns it (reads as other kinds are the conformance test's).
void ExpectReads(const Preferences& store, const std::string& key, const Value& value) {
  SCOPED_TRACE(key);
  EXPECT_TRUE(store.HasKey(key));
  // `get_if` gives null for the kinds not held, so just one of these three comparisons runs for a
  // value.
  if (const auto* text = std::get_if<std::string>(&value)) EXPECT_EQ(store.GetString(key, DefaultText), *text);
  if (const auto* number = std::get_if<int32_t>(&value)) EXPECT_EQ(store.GetInt(key, DefaultInt), *number);
  if (const auto* real = std::get_if<float>(&value)) EXPECT_EQ(store.GetFloat(key, DefaultFloat), *real);
}

class SqlitePreferencesTest : public ::testing::Test {
 protected:
  // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
  // that returns the store.
  std::unique_ptr<SqlitePreferences> OpenStore() {
    auto store = SqlitePreferences::Open(folder.Path());
    EXPECT_NE(store, nullptr);
    return store;
  }
  // Maps each key to "type|typeof(value)|value" as another connection reads it, for example
  // "int|integer|1". Changes not yet flushed don't appear here.
  std::map<std::string, std::string> OnDisk() const { return PrefsTestFolder::RawRows(folder.File()); }

  PrefsTestFolder folder;
};

TEST_F(SqlitePreferencesTest, ValuesKeepTheirTypeThroughAFlushAndReopen) {
  struct Case {
    std::string key;
    Value value;
    std::string storedAs;  // type|typeof(value) on disk
  };
  // Edge values of each kind. The explicit length 3 keeps the NUL inside "a\0b", a text made of
  // digits must stay a text, and the empty string is a valid key. 0.1f has no exact binary form,
  // but widening a float to SQLite's 8-byte real and narrowing it again gives back the same float.
  const std::vector<Case> cases = {
      {"text", std::string("hello"), "string|text"},
      {"emptyText", std::string(), "string|text"},
      {"textWithNul", std::string("a\0b", 3), "string|text"},
      {"unicodeText", std::string("gr\xc3\xbcn \xe2\x9c\x93"), "string|text"},
      {"decimalText", std::string("123456789012345"), "string|text"},
      {"int", int32_t{42}, "int|integer"},
      {"zero", int32_t{0}, "int|integer"},
      {"intMin", std::numeric_limits<int32_t>::min(), "int|integer"},
      {"intMax", std::numeric_limits<int32_t>::max(), "int|integer"},
      {"float", 1.5f, "float|real"},
      {"inexactFloat", 0.1f, "float|real"},
      {"floatMax", std::numeric_limits<float>::max(), "float|real"},
      {"denormalFloat", std::numeric_limits<float>::denorm_min(), "float|real"},
      {"infinity", std::numeric_limits<float>::infinity(), "float|real"},
      {"minusInfinity", -std::numeric_limits<float>::infinity(), "float|real"},
      {"", std::string("empty key"), "string|text"},
  };
  {
    // The reads before the flush check the values in memory; the end of this block closes the
    // store, so the later reads must come from the file.
    auto store = OpenStore();
    for (const auto& c : cases) Write(*store, c.key, c.value);
    for (const auto& c : cases) ExpectReads(*store, c.key, c.value);
    ASSERT_TRUE(store->Flush());
  }
  auto reopened = OpenStore();
  auto disk = OnDisk();
  for (const auto& c : cases) {
    ExpectReads(*reopened, c.key, c.value);
    // The added "|" makes the stored type match whole. A missing row gives an empty string from
    // the map and fails here too.
    EXPECT_TRUE(disk[c.key].starts_with(c.storedAs + "|")) << c.key << ": " << disk[c.key];
  }
  EXPECT_FALSE(reopened->HasKey("missing"));
  EXPECT_EQ(reopened->GetString("missing", DefaultText), DefaultText);
  EXPECT_EQ(reopened->GetInt("missing", DefaultInt), DefaultInt);
  EXPECT_EQ(reopened->GetFloat("missing", DefaultFloat), DefaultFloat);
}

TEST_F(SqlitePreferencesTest, RewritingAKeyWithAnotherTypeReplacesIt) {
  {
    auto store = OpenStore();
    store->SetInt("key", 5);
    ASSERT_TRUE(store->Flush());
    // The key already has an int row on disk, so this flush must replace both its type and its
    // value. Comparing the whole map below shows that no second row is left behind.
    store->SetString("key", "five");
    ASSERT_TRUE(store->Flush(Preferences::Durability::Normal));
  }
  auto reopened = OpenStore();
  ExpectReads(*reopened, "key", std::string("five"));
  EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"key", "string|text|five"}}));
}

TEST_F(SqlitePreferencesTest, DeletesReachTheFileOnFlush) {
  {
    auto store = OpenStore();
    store->SetInt("kept", 1);
    store->SetInt("deleted", 2);
    store->SetInt("setThenDeleted", 3);
    ASSERT_TRUE(store->Flush());
    store->DeleteKey("deleted");
    // Deleting a key that doesn't exist must not make the flush below fail.
    store->DeleteKey("never there");
    // The row on disk holds 3 and the pending change holds 4; the delete that follows must remove
    // both, because the last change to a key wins.
    store->SetInt("setThenDeleted", 4);
    store->DeleteKey("setThenDeleted");
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_FALSE(store->HasKey("setThenDeleted"));
    EXPECT_EQ(store->GetInt("deleted", DefaultInt), DefaultInt);
    ASSERT_TRUE(store->Flush());
  }
  auto reopened = OpenStore();
  EXPECT_TRUE(reopened->HasKey("kept"));
  EXPECT_FALSE(reopened->HasKey("deleted"));
  EXPECT_FALSE(reopened->HasKey("setThenDeleted"));
}

TEST_F(SqlitePreferencesTest, DeleteAllThenWritesLeavesOnlyTheNewWrites) {
  {
    auto store = OpenStore();
    for (int i = 0; i < 20; ++i) store->SetInt("old" + std::to_string(i), i);
    ASSERT_TRUE(store->Flush());
    // The clear and the two writes after it go out in one flush, and their order matters: "old3"
    // is wiped with the other 19 old rows but must come back as 33, not 3.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("old0"));
    store->SetString("tosAccepted", "1");
    store->SetInt("old3", 33);
    ASSERT_TRUE(store->Flush());
  }
  EXPECT_EQ(OnDisk(),
            (std::map<std::string, std::string>{{"old3", "int|integer|33"}, {"tosAccepted", "string|text|1"}}));
  auto reopened = OpenStore();
  EXPECT_FALSE(reopened->HasKey("old0"));
  EXPECT_EQ(reopened->GetInt("old3"), 33);
}

TEST_F(SqlitePreferencesTest, ChangesStayOffTheFileUntilFlushed) {
  auto store = OpenStore();
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  ASSERT_TRUE(store->Flush());
  // Snapshot of {a=1, b=2}, which the file must keep showing through the overwrite, insert, delete
  // and clear below.
  const auto flushed = OnDisk();

  store->SetInt("a", 10);
  store->SetString("c", "new");
  store->DeleteKey("b");
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(OnDisk(), flushed);
  // The clear also cancels the pending writes to "a" and "c", so "d" is the one row left after the
  // flush.
  store->DeleteAll();
  store->SetInt("d", 4);
  EXPECT_EQ(OnDisk(), flushed);

  ASSERT_TRUE(store->Flush());
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"d", "int|integer|4"}}));
}

TEST_F(SqlitePreferencesTest, FlushWithoutChangesSucceedsInBothDurabilities) {
  auto store = OpenStore();
  // A new store with nothing written must accept a flush as well.
  EXPECT_TRUE(store->Flush(Preferences::Durability::Full));
  store->SetInt("a", 1);
  EXPECT_TRUE(store->Flush(Preferences::Durability::Normal));
  // Nothing pending, but the Normal commit still has to be made durable.
  EXPECT_TRUE(store->Flush(Preferences::Durability::Full));
  EXPECT_TRUE(store->Flush(Preferences::Durability::Normal));
  EXPECT_EQ(OnDisk().size(), 1u);
}

TEST_F(SqlitePreferencesTest, AFailedFlushCommitsNothingAndKeepsTheChangesForTheNextOne) {
  auto store = OpenStore();
  store->SetInt("before", 1);
  ASSERT_TRUE(store->Flush());
  // Another connection makes every write of one key fail, in the middle of the transaction.
  ASSERT_TRUE(PrefsTestFolder::RawExecute(folder.File(),
                                          "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // By key, "a" and "before" sort ahead of "poison" and "z" after it, so writing in key order in
  // either direction stores some rows before the refusal. RAISE(ABORT) undoes the refused
  // statement alone and leaves the transaction open, so the disk check below shows whether those
  // earlier rows were rolled back too.
  store->SetInt("before", 2);
  store->SetInt("a", 1);
  store->SetInt("poison", 1);
  store->SetInt("z", 1);
  {
    LogCapture log;
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(log.errors.empty());
  }
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"before", "int|integer|1"}}));

  // With the trigger gone, the same changes go through without being set again, including the one
  // that was refused.
  ASSERT_TRUE(PrefsTestFolder::RawExecute(folder.File(), "DROP TRIGGER refuse"));
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"a", "int|integer|1"},
                                                          {"before", "int|integer|2"},
                                                          {"poison", "int|integer|1"},
                                                          {"z", "int|integer|1"}}));
}

// SQLite turns a NaN into NULL, which a NOT NULL value column rejects, so a NaN let into the
// pending changes would make a later flush fail. The setter must therefore refuse it at once, with
// one logged error per call.
TEST_F(SqlitePreferencesTest, NanIsRefusedAndTheOldValueKept) {
  auto store = OpenStore();
  store->SetFloat("speed", 2.0f);
  ASSERT_TRUE(store->Flush());
  LogCapture log;
  store->SetFloat("speed", std::nanf(""));
  store->SetFloat("fresh", std::nanf(""));
  EXPECT_EQ(log.errors.size(), 2u);
  EXPECT_EQ(store->GetFloat("speed"), 2.0f);
  EXPECT_FALSE(store->HasKey("fresh"));
  EXPECT_TRUE(store->Flush());
}

TEST_F(SqlitePreferencesTest, OpensAFileNamedDirectlyAndCreatesMissingFolders) {
  // Neither "deeper" nor "still" exists yet, and the path names the database file itself instead
  // of its folder.
  std::string file = folder.Path() + "/deeper/still/custom.sqlite3";
  {
    auto store = SqlitePreferences::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->FilePath(), file);
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
  }
  EXPECT_EQ(PrefsTestFolder::RawRows(file).size(), 1u);
}

TEST_F(SqlitePreferencesTest, AFolderThatCannotBeMadeGivesNoStore) {
  // A plain file stands where a folder would be needed, so creating "plainFile/data" has to fail.
  PrefsTestFolder::WriteBytes(folder.File("plainFile"), "not a folder");
  LogCapture log;
  std::string error;
  EXPECT_EQ(SqlitePreferences::Open(folder.File("plainFile") + "/data", &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(log.errors.empty());
  // The file in the way is left alone.
  EXPECT_EQ(PrefsTestFolder::ReadBytes(folder.File("plainFile")), "not a folder");
}

}  // namespace

namespace {

// A store of ours with enough rows to fill many pages, closed cleanly so all of it is in the file.
void MakeLargeStore(const std::string& folderPath) {
  auto store = SqlitePreferences::Open(folderPath);
  ASSERT_NE(store, nullptr);
  // 300 values of 1000 bytes make about 300,000 bytes, so cutting the file in half or overwriting
  // its second and third pages hits parts that are in use.
  for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(1000, 'a' + i % 26));
  ASSERT_TRUE(store->Flush());
}

// The count of 16 keeps the NUL that ends SQLite's magic string. The file passes for a database by
// its first 16 bytes, but the page size field after them reads 0x5a5a, or 23130, which is not a
// power of two.
std::string SqliteHeaderThenGarbage() {
  std::string bytes("SQLite format 3\0", 16);
  bytes += std::string(4096 * 3, '\x5a');
  return bytes;
}

// One way to spoil the store's file. `make` runs before the store is first opened, and `name`
// becomes part of the test's name, so it must be unique and free of spaces and punctuation.
struct BrokenFile {
  const char* name;
  std::function<void(const PrefsTestFolder&)> make;
};

// Joins the folder and helpers of the plain fixture with a BrokenFile parameter.
class SqlitePreferencesBrokenFileTest : public SqlitePreferencesTest,
                                        public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(SqlitePreferencesBrokenFileTest, IsKeptAsideAndAFreshStoreStarted) {
  GetParam().make(folder);
  // Read before Open, which moves the file away; the copy kept aside must match these bytes
  // exactly.
  const std::string original = PrefsTestFolder::ReadBytes(folder.File());
  const bool hadLog = std::filesystem::exists(folder.File() + "-wal");
  const std::string originalLog = hadLog ? PrefsTestFolder::ReadBytes(folder.File() + "-wal") : "";

  LogCapture log;
  auto store = SqlitePreferences::Open(folder.Path());
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(log.errors.empty());
  // "key0" comes from MakeLargeStore and "keep" from the cases built with raw SQL. Neither may
  // leak into the fresh store, even where the row could still be read.
  EXPECT_FALSE(store->HasKey("key0"));
  EXPECT_FALSE(store->HasKey("keep"));

  auto aside = folder.Names("prefs.sqlite3.corrupt-");
  ASSERT_FALSE(aside.empty());
  // The main file must come first in the list, ahead of its "-wal" companion. The pattern has to
  // match the whole name, so a companion in first place would fail.
  EXPECT_THAT(aside[0], ::testing::MatchesRegex(R"(prefs\.sqlite3\.corrupt-[0-9]{8}-[0-9]{6})"));
  EXPECT_EQ(PrefsTestFolder::ReadBytes(folder.File(aside[0])), original);
  if (hadLog) {
    EXPECT_EQ(PrefsTestFolder::ReadBytes(folder.File(aside[0] + "-wal")), originalLog);
  }

  store->SetInt("fresh", 1);
  ASSERT_TRUE(store->Flush());
  // Closing and reopening shows that the replacement is a sound store: it keeps its value, and the
  // list of files set aside does not grow.
  store.reset();
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("fresh"), 1);
  EXPECT_EQ(folder.Names("prefs.sqlite3.corrupt-"), aside);
}

// Some cases hold bytes SQLite cannot read, others a readable database with the wrong tables or
// columns; both must end the same way. The empty file belongs here although SQLite itself would
// take it for a new database.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlitePreferencesBrokenFileTest,
    ::testing::Values(
        BrokenFile{"Garbage",
                   [](const PrefsTestFolder& f) { PrefsTestFolder::WriteBytes(f.File(), std::string(5000, '\x7f')); }},
        BrokenFile{"TextFile",
                   [](const PrefsTestFolder& f) { PrefsTestFolder::WriteBytes(f.File(), "coins=100\nlevel=3\n"); }},
        BrokenFile{"HeaderThenGarbage",
                   [](const PrefsTestFolder& f) { PrefsTestFolder::WriteBytes(f.File(), SqliteHeaderThenGarbage()); }},
        BrokenFile{"GarbageWithLog",
                   [](const PrefsTestFolder& f) {
                     PrefsTestFolder::WriteBytes(f.File(), std::string(5000, '\x01'));
                     PrefsTestFolder::WriteBytes(f.File() + "-wal", std::string(3000, '\x02'));
                   }},
        BrokenFile{"ForeignTableOnlyInTheLog",
                   [](const PrefsTestFolder& f) {
                     MakeLargeStore(f.Path());
                     // Left in the -wal, as a kill leaves it: the log must be kept aside as found.
                     sqlite3* raw = nullptr;
                     sqlite3_open(f.File().c_str(), &raw);
                     // Normally the last connection to close copies the log into the main file and
                     // deletes it. With this switch the extra table and the "keep" row exist only
                     // in the -wal, so the main file alone still looks like a proper store.
                     sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                     sqlite3_exec(raw, "CREATE TABLE extra(x); INSERT INTO prefs VALUES('keep','int',1);", nullptr,
                                  nullptr, nullptr);
                     sqlite3_close(raw);
                   }},
        BrokenFile{"Empty", [](const PrefsTestFolder& f) { PrefsTestFolder::WriteBytes(f.File(), ""); }},
        BrokenFile{"Truncated",
                   [](const PrefsTestFolder& f) {
                     MakeLargeStore(f.Path());
                     // The first page survives, but the page count in its header no longer fits
                     // the file's length.
                     std::filesystem::resize_file(f.File(), std::filesystem::file_size(f.File()) / 2);
                   }},
        BrokenFile{"TruncatedInsideTheHeader",
                   [](const PrefsTestFolder& f) {
                     MakeLargeStore(f.Path());
                     // SQLite's file header is 100 bytes long, so this cut falls inside it.
                     std::filesystem::resize_file(f.File(), 60);
                   }},
        BrokenFile{"PagesOverwritten",
                   [](const PrefsTestFolder& f) {
                     MakeLargeStore(f.Path());
                     std::string bytes = PrefsTestFolder::ReadBytes(f.File());
                     // The second and third pages, of the size the file's header names.
                     const size_t page =
                         (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
                     // The size is stored high byte first: 0x10 and 0x00 give 0x10 << 8 | 0x00 =
                     // 4096. In that case bytes 4096 to 12287 are overwritten, while the first
                     // page, with the header and the schema, stays intact.
                     ASSERT_GE(bytes.size(), 3 * page);
                     std::fill(bytes.begin() + page, bytes.begin() + 3 * page, '\xee');
                     PrefsTestFolder::WriteBytes(f.File(), bytes);
                   }},
        BrokenFile{"ExtraTable",
                   [](const PrefsTestFolder& f) {
                     // The prefs table is in order here; the unknown second table alone is enough
                     // for the file to be refused.
                     PrefsTestFolder::RawExecute(
                         f.File(),
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                         "value NOT NULL); INSERT INTO prefs VALUES('keep','int',1);"
                         "CREATE TABLE extra(x);");
                   }},
        BrokenFile{"AnotherAppsDatabase",
                   [](const PrefsTestFolder& f) {
                     PrefsTestFolder::RawExecute(f.File(),
                                                 "CREATE TABLE users(name TEXT, password TEXT);"
                                                 "INSERT INTO users VALUES('keep','x');");
                   }},
        BrokenFile{"OtherColumns",
                   [](const PrefsTestFolder& f) {
                     // The table has the right name but lacks the type column.
                     PrefsTestFolder::RawExecute(f.File(),
                                                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                                                 "INSERT INTO prefs VALUES('keep','1');");
                   }}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

// The names carry a time only to the second, and both opens can easily fall within the same one,
// so the time alone cannot keep the two files apart.
TEST_F(SqlitePreferencesTest, ASecondBrokenFileNeverOverwritesTheFirstOneKeptAside) {
  PrefsTestFolder::WriteBytes(folder.File(), "first broken save");
  ASSERT_NE(SqlitePreferences::Open(folder.Path()), nullptr);
  // The store returned by Open was a temporary and is already closed. Its side files go as well,
  // so that no leftover log is paired with the second broken file.
  std::filesystem::remove(folder.File());
  std::filesystem::remove(folder.File() + "-wal");
  std::filesystem::remove(folder.File() + "-shm");
  PrefsTestFolder::WriteBytes(folder.File(), "second broken save");
  ASSERT_NE(SqlitePreferences::Open(folder.Path()), nullptr);

  std::vector<std::string> contents;
  for (const auto& name : folder.Names("prefs.sqlite3.corrupt-")) {
    // Only the main files are compared; a log or shared-memory file kept beside them would add
    // entries that are not saves.
    if (!name.ends_with("-wal") && !name.ends_with("-shm"))
      contents.push_back(PrefsTestFolder::ReadBytes(folder.File(name)));
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first broken save", "second broken save"}));
}

TEST_F(SqlitePreferencesTest, AStoreWrittenByHandWithTheSchemaIsRead) {
  // In either text encoding a file may be made with: a text reads as the same UTF-8 whichever.
  const std::string large(300 * 1024, 'x');
  for (const char* encoding : {"UTF-8", "UTF-16le"}) {
    SCOPED_TRACE(encoding);
    PrefsTestFolder made;
    ASSERT_TRUE(PrefsTestFolder::RawExecute(
        made.File(),
        std::string("PRAGMA encoding='") + encoding +
            "'; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
            "('string','int','float')), value NOT NULL); INSERT INTO prefs VALUES('Key_Money','string','12.5'), "
            "('Key_Level','int',3), ('volume','float',0.25), ('name','string','gr\xc3\xbcn'), "
            "('large','string','" +
            large + "');"));
    auto store = SqlitePreferences::Open(made.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("Key_Money"), "12.5");
    EXPECT_EQ(store->GetInt("Key_Level"), 3);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("name"), "gr\xc3\xbcn");
    EXPECT_EQ(store->GetString("large"), large);
    EXPECT_TRUE(made.Names("prefs.sqlite3.corrupt-").empty());
  }
}

}  // namespace

namespace {

// A valid store with two good rows. Without a CHECK on the type, raw SQL can add rows the store's
// own setters would not write.
constexpr const char* SchemaSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);"
    "INSERT INTO prefs VALUES('Key_Money','string','120'), ('Current_Level','int',4);";

// Returns the quarantine rows in the order they were added, each as key, value, reason and time.
// `quote` renders the value as an SQL literal, so a text 'abc', a blob X'00FF' and a bare number
// stay distinguishable. If the table doesn't exist, the statement stays null, finalizing it does
// nothing, and the result is empty.
std::vector<std::vector<std::string>> QuarantineRows(const std::string& file) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(database, "SELECT key, quote(value), reason, time FROM quarantine ORDER BY rowid", -1,
                         &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int column = 0; column < 4; ++column)
        row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
      rows.push_back(row);
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(database);
  return rows;
}

}  // namespace

TEST_F(SqlitePreferencesTest, ABadRowCostsOnlyItselfAndIsKeptInTheQuarantineTable) {
  struct Case {
    const char* name;
    const char* row;
    const char* quotedValue;
    const char* reason;
  };
  // Each row is valid SQL but breaks the pairing of type and value. 5000000000 is an integer to
  // SQLite, yet lies above the 32-bit limit of 2147483647, so it is refused for its range and not
  // for its kind.
  const Case cases[] = {
      {"text in an int", "('Bad','int','abc')", "'abc'", "type 'int' holding a text"},
      {"blob", "('Bad','string',x'00ff')", "X'00FF'", "type 'string' holding a blob"},
      {"int past 32 bits", "('Bad','int',5000000000)", "5000000000", "int out of range"},
      {"unknown type", "('Bad','bool',1)", "1", "type 'bool' holding an integer"},
      {"real in an int", "('Bad','int',2.5)", "2.5", "type 'int' holding a real"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrefsTestFolder scratch;
    ASSERT_TRUE(
        PrefsTestFolder::RawExecute(scratch.File(), std::string(SchemaSql) + "INSERT INTO prefs VALUES" + c.row + ";"));
    LogCapture log;
    auto store = SqlitePreferences::Open(scratch.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(scratch.Names("prefs.sqlite3.corrupt-").empty());
    EXPECT_EQ(store->GetString("Key_Money"), "120");
    EXPECT_EQ(store->GetInt("Current_Level"), 4);
    EXPECT_FALSE(store->HasKey("Bad"));
    // One bad row gives one error; the good rows around it add none.
    EXPECT_EQ(log.errors.size(), 1u);
    auto kept = store->Quarantined();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].key, "Bad");
    EXPECT_EQ(kept[0].reason, c.reason);
    // No Flush was called, so the move into the quarantine table must reach the file without one.
    store.reset();

    auto rows = QuarantineRows(scratch.File());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], c.quotedValue);  // the value as found, of its own kind
    EXPECT_THAT(rows[0][3], ::testing::MatchesRegex(R"([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2})"));
    // The row left the store: the next start finds nothing more to set aside.
    LogCapture again;
    auto reopened = SqlitePreferences::Open(scratch.Path());
    EXPECT_TRUE(again.errors.empty());
    EXPECT_EQ(reopened->Quarantined().size(), 1u);
    // A key whose old row was quarantined can be written again, and its quarantine entry does not
    // block the flush.
    reopened->SetInt("Bad", 7);
    EXPECT_TRUE(reopened->Flush());
  }
}

TEST_F(SqlitePreferencesTest, AStoreWithAQuarantineTableIsOurs) {
  {
    auto store = OpenStore();
    store->SetString("Key_Money", "5");
    ASSERT_TRUE(store->Flush());
    // Adds a second table to the file. Unlike the "extra" table in the broken-file cases, this one
    // must not cause the store to be set aside at the next open.
    ASSERT_TRUE(store->Quarantine("KEY_BoardData", "{broken", "the document does not read"));
  }
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetString("Key_Money"), "5");
  EXPECT_EQ(reopened->Quarantined().size(), 1u);
  EXPECT_TRUE(folder.Names("prefs.sqlite3.corrupt-").empty());
}

TEST_F(SqlitePreferencesTest, ADamagedIndexThatTheQuickCheckPassesIsSetAside) {
  {
    auto store = OpenStore();
    // Few enough short keys to fit on one index page, with "zz" sorting last.
    for (const char* key : {"a1", "a2", "zz"}) store->SetString(key, "value");
    ASSERT_TRUE(store->Flush());
  }
  // With no log left, the main file holds everything, and no logged page can hide the bytes
  // changed below.
  ASSERT_FALSE(std::filesystem::exists(folder.File() + "-wal"));
  // Change the last key in the index's page only: the index no longer matches the table.
  int indexPage = 0;
  {
    sqlite3* database = nullptr;
    sqlite3_open(folder.File().c_str(), &database);
    sqlite3_stmt* statement = nullptr;
    // This is the name SQLite gives the index it creates for the table's text primary key.
    sqlite3_prepare_v2(database, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'", -1,
                       &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) indexPage = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(database);
  }
  ASSERT_GT(indexPage, 0);
  std::string bytes = PrefsTestFolder::ReadBytes(folder.File());
  // Pages of the size the file's header names.
  const size_t page = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  // SQLite numbers pages from 1: with 4096-byte pages, page 3 starts at (3 - 1) * 4096 = 8192.
  const size_t pageStart = static_cast<size_t>(indexPage - 1) * page;
  const size_t key = bytes.find("zz", pageStart);
  // Also catches a failed search, because `npos` is the largest size_t.
  ASSERT_LT(key, pageStart + page);
  // "zz" becomes "zy", which has the same length and still sorts after "a2". The index page stays
  // well formed and in order, but the table still says "zz".
  bytes[key + 1] = 'y';
  PrefsTestFolder::WriteBytes(folder.File(), bytes);
  {
    // Proves the premise: quick_check does not compare index entries with table rows, so it
    // reports "ok" and the store must notice the damage by some other check.
    sqlite3* database = nullptr;
    sqlite3_open(folder.File().c_str(), &database);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok");
    sqlite3_finalize(statement);
    sqlite3_close(database);
  }

  LogCapture log;
  auto store = OpenStore();
  auto aside = folder.Names("prefs.sqlite3.corrupt-");
  ASSERT_FALSE(aside.empty());
  EXPECT_THAT(aside[0], ::testing::MatchesRegex(R"(prefs\.sqlite3\.corrupt-[0-9]{8}-[0-9]{6})"));
  // The entry for "a1" was never touched, but a damaged index costs the whole file, unlike a
  // single bad row.
  EXPECT_FALSE(store->HasKey("a1"));
}
