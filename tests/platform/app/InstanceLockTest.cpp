/*
 * Lets two InstanceLock objects compete for one temporary folder, then tries a folder path that is
 * really a file.
 */
#include "platform/app/InstanceLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/PrefsTestFolder.h"

namespace {

TEST(InstanceLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  PrefsTestFolder folder;
  InstanceLock first, second;
  std::string reason;
  ASSERT_TRUE(first.Acquire(folder.Path(), reason)) << reason;
  EXPECT_FALSE(second.Acquire(folder.Path(), reason));
  EXPECT_FALSE(second.Held());
  // Both locks live in this process, so the holder named is the test itself. A lock that belongs
  // to a whole process, like those of fcntl, would not refuse the second object.
  EXPECT_EQ(reason, "another game is already running on it (process " + std::to_string(getpid()) + ")");

  first.Release();
  EXPECT_TRUE(second.Acquire(folder.Path(), reason)) << reason;
  EXPECT_TRUE(std::filesystem::exists(folder.File(InstanceLock::FileName))) << "the file stays for the next one";
}

TEST(InstanceLockTest, ALockFileThatCannotBeMadeSaysWhy) {
  PrefsTestFolder folder;
  std::ofstream(folder.File("file")) << "x";
  InstanceLock lock;
  std::string reason;
  EXPECT_FALSE(lock.Acquire(folder.File("file"), reason));
  EXPECT_NE(reason.find("cannot make its lock file"), std::string::npos) << reason;
}

}  // namespace
