// The log file rotates: a long run keeps a few files of bounded size, the newest in oxygrove.log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"

namespace {
namespace fs = std::filesystem;

TEST(LogFileTest, ALongRunKeepsAFewFilesOfBoundedSize) {
  const fs::path folder = fs::temp_directory_path() / ("oxygrove-log-" + std::to_string(::getpid()));
  // A folder left by an earlier process with the same id would bring its old files into the
  // checks, so the test starts from an empty one.
  fs::remove_all(folder);
  fs::create_directories(folder);
  constexpr size_t Bound = 4096, OldFiles = 2;
  ASSERT_TRUE(Log::OpenFile((folder / "oxygrove.log").string(), Bound, OldFiles));
  // The messages alone come to about 22,700 bytes, while three files of 4096 bytes hold 12,288, so
  // the log has to rotate often enough to drop its oldest file as well.
  for (int i = 0; i < 400; ++i) Log::Info("line {} of a long run, long enough to fill the file soon", i);
  Log::Flush();
  Log::Close();
  EXPECT_TRUE(fs::exists(folder / "oxygrove.log"));
  EXPECT_TRUE(fs::exists(folder / "oxygrove.1.log"));
  EXPECT_TRUE(fs::exists(folder / "oxygrove.2.log"));
  EXPECT_FALSE(fs::exists(folder / "oxygrove.3.log"));
  for (const char* name : {"oxygrove.log", "oxygrove.1.log", "oxygrove.2.log"})
    EXPECT_LE(fs::file_size(folder / name), Bound) << name;
  fs::remove_all(folder);
}

}  // namespace
