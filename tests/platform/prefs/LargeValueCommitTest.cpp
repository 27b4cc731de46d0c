// What a commit of a large value (the board's document) costs the store's log: each save of it
// logs about its own size, not the freed pages of the copy it replaces as well.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/prefs/PrefsTestFolder.h"
#include "platform/prefs/SqlitePreferences.h"

namespace {

uintmax_t LogBytes(const PrefsTestFolder& folder) {
  std::error_code missing;
  const uintmax_t bytes = std::filesystem::file_size(folder.File("prefs.sqlite3-wal"), missing);
  return missing ? 0 : bytes;
}

TEST(LargeValueCommitTest, ReplacingALargeValueLogsItOnce) {
  PrefsTestFolder folder;
  auto store = SqlitePreferences::Open(folder.Path());
  ASSERT_NE(store, nullptr);
  constexpr size_t Size = 1024 * 1024;
  store->SetString("document", std::string(Size, 'a'));
  ASSERT_TRUE(store->Flush());
  const uintmax_t before = LogBytes(folder);
  store->SetString("document", std::string(Size, 'b'));
  ASSERT_TRUE(store->Flush());
  const uintmax_t logged = LogBytes(folder) - before;
  EXPECT_GE(logged, Size);
  // The freed pages of the old copy are not written again (zeroed) into the log.
  EXPECT_LT(logged, Size + Size / 4);
  store.reset();
  auto reopened = SqlitePreferences::Open(folder.Path());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetString("document"), std::string(Size, 'b'));
}

// The board's document is held once: the store, its flush and the reader that keeps it share the
// text, and the pages the open read it from are not kept in SQLite's cache.
TEST(LargeValueCommitTest, ALargeTextIsHeldOnce) {
  PrefsTestFolder folder;
  constexpr size_t Size = 4 * 1024 * 1024;
  {
    auto store = SqlitePreferences::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    auto document = std::make_shared<const std::string>(Size, 'd');
    store->SetSharedString("document", document);
    store->MarkPrepared();
    EXPECT_EQ(store->GetSharedString("document").get(), document.get());
    ASSERT_TRUE(store->FlushPrepared());
    EXPECT_EQ(store->GetSharedString("document").get(), document.get());
  }
  auto reopened = SqlitePreferences::Open(folder.Path());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(*reopened->GetSharedString("document"), std::string(Size, 'd'));
  EXPECT_LT(sqlite3_memory_used(), static_cast<sqlite3_int64>(Size / 4));
}

}  // namespace
