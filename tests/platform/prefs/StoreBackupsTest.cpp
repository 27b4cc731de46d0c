/*
 * Checks the timed copies of the SQLite preference store: when one is taken, how many stay, how
 * reopening a damaged store falls back on them, and how an import takes one before anything
 * changes. The tests write through a SqlitePreferences in a test folder, then read rows straight
 * from the copied files, so uncommitted values held by the open store cannot mislead them. Clock,
 * backups, preferences and the last restore are process-wide, so the fixture resets them around
 * each test and moves time by hand.
 */
#include "platform/prefs/StoreBackups.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/prefs/PrefsTestFolder.h"
#include "platform/prefs/SaveTransfer.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/prefs/StoreRows.h"
#include "platform/time/Clock.h"

namespace {

const DateTime Start = DateTime::FromCivil(2026, 12, 23, 20, 0, 0);

class StoreBackupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreBackups::ForgetRestore();
    auto clock = std::make_unique<ManualClock>(Start, 0);
    Clock::SetInstance(std::move(clock));
  }
  void TearDown() override {
    StoreBackups::SetInstance(nullptr);
    StoreBackups::ForgetRestore();
    Preferences::SetInstance(nullptr);
    Clock::SetInstance(nullptr);
  }

  // A store on disk holding `coins`, committed.
  std::unique_ptr<SqlitePreferences> StoreWith(int coins) {
    auto store = SqlitePreferences::Open(folder.Path());
    store->SetInt("coins", coins);
    store->Flush();
    return store;
  }

  static void Damage(const std::string& file) {
    std::string bytes = PrefsTestFolder::ReadBytes(file);
    // The first 100 bytes are the SQLite file header and stay intact, so the file still looks like
    // a database while everything after it is ruined.
    for (size_t index = 100; index < bytes.size(); ++index) bytes[index] = char(0x5a);
    PrefsTestFolder::WriteBytes(file, bytes);
  }

  PrefsTestFolder folder;
};

TEST_F(StoreBackupsTest, ACopyHoldsTheLastCommitAndOnlyTheNewestAreKept) {
  auto store = StoreWith(10);
  StoreBackups backups(store->FilePath());
  store->SetInt("coins", 99);  // written, not committed: not in the copy
  ASSERT_TRUE(backups.TakeNow(Start));
  auto listed = backups.List();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].takenAt, Start);
  EXPECT_EQ(PrefsTestFolder::RawRows(listed[0].path)["coins"], "int|integer|10");

  // Flushing before each copy gives it its own value. With the copy at Start, minutes 1 to 7 make
  // eight copies, of which five remain.
  for (int minute = 1; minute <= StoreBackups::KeepCount + 2; ++minute) {
    store->SetInt("coins", minute);
    store->Flush();
    ASSERT_TRUE(backups.TakeNow(Start.AddSeconds(60.0 * minute)));
  }
  listed = backups.List();
  ASSERT_EQ(listed.size(), size_t(StoreBackups::KeepCount));
  EXPECT_EQ(listed.front().takenAt, Start.AddSeconds(60.0 * (StoreBackups::KeepCount + 2)));
  // The literal 7 is KeepCount + 2 with a KeepCount of 5, so changing that constant means changing
  // this row as well.
  EXPECT_EQ(PrefsTestFolder::RawRows(listed.front().path)["coins"], "int|integer|7");
  // No half-made copy is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(backups.Folder()))
    EXPECT_EQ(entry.path().extension(), ".sqlite3") << entry.path();
}

TEST_F(StoreBackupsTest, AfterADurableSaveACopyIsTakenOnlyWhenOneIsDue) {
  auto store = StoreWith(1);
  StoreBackups::SetInstance(std::make_unique<StoreBackups>(store->FilePath()));
  // The cast holds because SetUp installed a ManualClock.
  auto* manual = static_cast<ManualClock*>(&Clock::Instance());
  StoreBackups::AfterDurableSave();  // none yet: due
  // The copy is made in the background, so List could miss it without this wait.
  StoreBackups::Instance()->WaitForBackground();
  EXPECT_EQ(StoreBackups::Instance()->List().size(), 1u);
  manual->Advance(StoreBackups::MinIntervalSeconds - 1);
  StoreBackups::AfterDurableSave();
  StoreBackups::Instance()->WaitForBackground();
  EXPECT_EQ(StoreBackups::Instance()->List().size(), 1u);
  // This last second brings the age to exactly MinIntervalSeconds, which already counts as due.
  manual->Advance(1);
  StoreBackups::AfterDurableSave();
  StoreBackups::Instance()->WaitForBackground();
  EXPECT_EQ(StoreBackups::Instance()->List().size(), 2u);
}

TEST_F(StoreBackupsTest, ADamagedStoreIsReplacedByTheNewestGoodBackup) {
  {
    auto store = StoreWith(10);
    StoreBackups backups(store->FilePath());
    ASSERT_TRUE(backups.TakeNow(Start));
    store->SetInt("coins", 20);
    store->Flush();
    ASSERT_TRUE(backups.TakeNow(Start.AddSeconds(300)));
    store->SetInt("coins", 30);
    store->Flush();
    ASSERT_TRUE(backups.TakeNow(Start.AddSeconds(600)));
    // The newest copy is damaged too: the one before it is restored.
    Damage(backups.List().front().path);
  }
  Damage(folder.File());
  // A write-ahead log left behind could lay intact pages over the damaged ones and hide the
  // damage.
  std::filesystem::remove(folder.File() + "-wal");

  auto reopened = SqlitePreferences::Open(folder.Path());
  ASSERT_NE(reopened, nullptr);
  // The store held 30 and so did the copy at 600 seconds, but both are damaged; 20 comes from the
  // copy at 300 seconds.
  EXPECT_EQ(reopened->GetInt("coins"), 20);
  ASSERT_TRUE(StoreBackups::LastRestore());
  EXPECT_EQ(*StoreBackups::LastRestore(), Start.AddSeconds(300));
  EXPECT_FALSE(folder.Names("prefs.sqlite3.corrupt-").empty());  // the damaged store is kept aside
}

TEST_F(StoreBackupsTest, WithoutAGoodBackupADamagedStoreStartsFresh) {
  { auto store = StoreWith(10); }
  Damage(folder.File());
  std::filesystem::remove(folder.File() + "-wal");
  auto reopened = SqlitePreferences::Open(folder.Path());
  ASSERT_NE(reopened, nullptr);
  EXPECT_FALSE(reopened->HasKey("coins"));
  EXPECT_FALSE(StoreBackups::LastRestore());
}

TEST_F(StoreBackupsTest, ARefusedImportChangesNothingAndAnAcceptedOneBacksUpFirst) {
  auto owned = StoreWith(10);
  // Ownership moves to Preferences below, so this pointer is good until TearDown clears that
  // instance.
  SqlitePreferences* store = owned.get();
  StoreBackups::SetInstance(std::make_unique<StoreBackups>(store->FilePath()));
  Preferences::SetInstance(std::move(owned));

  std::string message;
  auto text = SaveTransfer::ExportText(&message);
  ASSERT_TRUE(text) << message;
  store->SetInt("coins", 55);
  store->SetString("later", "only in the current game");
  store->Flush();

  std::string tampered = *text;
  // Swapping in 'y' when the character is already 'x' guarantees that the text really differs.
  tampered[tampered.size() - 10] = tampered[tampered.size() - 10] == 'x' ? 'y' : 'x';
  for (const std::string& bad : {tampered, text->substr(0, text->size() / 2), std::string("not a save")}) {
    auto result = SaveTransfer::PrepareImport(bad);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("unchanged"), std::string::npos) << result.message;
  }
  EXPECT_FALSE(SaveTransfer::HasQueued());
  EXPECT_FALSE(SaveTransfer::ApplyQueued());
  EXPECT_EQ(store->GetInt("coins"), 55);
  // The refused texts must not have cost a backup either.
  EXPECT_TRUE(StoreBackups::Instance()->List().empty());

  auto result = SaveTransfer::PrepareImport(*text);
  ASSERT_TRUE(result.ok) << result.message;
  ASSERT_EQ(StoreBackups::Instance()->List().size(), 1u);
  // The copy holds 55, the state just before the import, so the player's current game can be
  // brought back.
  EXPECT_EQ(PrefsTestFolder::RawRows(StoreBackups::Instance()->List()[0].path)["coins"], "int|integer|55");
  EXPECT_EQ(store->GetInt("coins"), 55);  // nothing changes until the game is rebuilt
  ASSERT_TRUE(SaveTransfer::ApplyQueued());
  EXPECT_EQ(store->GetInt("coins"), 10);
  // An import replaces the whole store rather than merging into it: a key absent from the exported
  // text disappears.
  EXPECT_FALSE(store->HasKey("later"));
  EXPECT_EQ(PrefsTestFolder::RawRows(folder.File())["coins"], "int|integer|10");
}

}  // namespace
