// What a commit of a large value (the board's document) costs the store's log: each save of it
// logs about its own size, not the freed pages of the copy it replaces as well.
#include <gtest/gtest.h>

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

}  // namespace
