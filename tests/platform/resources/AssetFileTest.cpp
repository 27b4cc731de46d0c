/*
 * Checks that AssetFile::Read returns a file's exact content, an empty string for an empty file
 * and nullopt for a missing one, and that Readable accepts files but not folders.
 */
#include "platform/resources/AssetFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/PrefsTestFolder.h"

namespace {

TEST(AssetFileTest, ReadsWholeFilesAndTellsFilesFromFolders) {
  PrefsTestFolder folder;
  std::string big(100000, 'x');
  // Makes the tail differ from the rest, so content repeated from an earlier part cannot compare
  // equal.
  big[99999] = 'y';
  std::ofstream(folder.File("big.json"), std::ios::binary) << big;
  std::ofstream(folder.File("empty.json"), std::ios::binary);
  std::filesystem::create_directories(folder.File("folder.json"));

  EXPECT_EQ(AssetFile::Read(folder.File("big.json")), big) << "read past one buffer";
  EXPECT_EQ(AssetFile::Read(folder.File("empty.json")), "");
  EXPECT_EQ(AssetFile::Read(folder.File("missing.json")), std::nullopt);
  struct Case {
    const char* name;
    bool readable;
  };
  for (const Case& test :
       {Case{"big.json", true}, Case{"empty.json", true}, Case{"missing.json", false}, Case{"folder.json", false}})
    EXPECT_EQ(AssetFile::Readable(folder.File(test.name)), test.readable) << test.name;
}

}  // namespace
