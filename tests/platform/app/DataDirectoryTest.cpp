/*
 * Runs DataDirectory::Prepare against real folders under a scratch root that the fixture makes
 * before a test and removes after it. One test covers a path that has to be created, the other
 * paths that cannot be.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/DataDirectory.h"

namespace {

namespace fs = std::filesystem;

class DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart; ids get reused, hence the
    // removal of leftovers first.
    root = fs::temp_directory_path() / ("oxygrove-datadir-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(DataDirectoryTest, MissingFoldersAreMadeAndLeftClean) {
  // Neither "a" nor "b" exists yet, so Prepare has to make the parent too.
  const fs::path wanted = root / "a" / "b";
  std::string folder, reason;
  ASSERT_TRUE(DataDirectory::Prepare(wanted.string(), folder, reason)) << reason;
  EXPECT_EQ(folder, wanted.string());
  EXPECT_TRUE(fs::is_directory(wanted));
  EXPECT_TRUE(fs::is_empty(wanted)) << "the write check leaves nothing behind";
}

TEST_F(DataDirectoryTest, AFolderThatCannotBeMadeIsRefusedWithAReason) {
  // A file where a folder should be: refused even for a user who may write anywhere.
  std::ofstream(root / "file") << "x";
  for (const fs::path& wanted : {root / "file", root / "file" / "sub"}) {
    std::string folder, reason;
    EXPECT_FALSE(DataDirectory::Prepare(wanted.string(), folder, reason)) << wanted;
    EXPECT_FALSE(reason.empty());
  }
}

}  // namespace
