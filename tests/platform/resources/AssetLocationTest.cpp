/*
 * Checks how the asset folder is found. Candidates turns the folder of the binary into an ordered
 * list of paths, FirstExisting picks the first of them that is a folder, and Find must end at a
 * real folder when the tests themselves run.
 */
#include "platform/resources/AssetLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/PrefsTestFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetLocationTest, AnInstalledGameLooksBesideItsBinaryFirstThenInTheBuildTree) {
  const std::vector<std::string> candidates = AssetLocation::Candidates("/opt/game/bin/");
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates[0], "/opt/game/share/oxygrove");
  EXPECT_EQ(candidates[1], "/opt/game/bin/assets");
  EXPECT_EQ(candidates[2], (fs::path(OXYGROVE_BINARY).parent_path() / "assets").string()) << "the build tree's";
  // The first two paths are derived from the binary's folder, so without one only the build tree's
  // path is left.
  EXPECT_EQ(AssetLocation::Candidates(""), std::vector<std::string>{candidates[2]}) << "a binary of unknown place";
}

TEST(AssetLocationTest, TheFirstFolderThatExistsWins) {
  PrefsTestFolder folder;
  const std::string installed = folder.Path() + "/share/oxygrove", beside = folder.Path() + "/bin/assets";
  // Only this folder exists during the loop; the installed one is created after it, which changes
  // the answer for the same pair.
  fs::create_directories(beside);
  std::ofstream(folder.Path() + "/file") << "x";
  struct Case {
    std::vector<std::string> candidates;
    std::string found;
  };
  const Case cases[] = {
      {{installed, beside}, beside},
      {{folder.Path() + "/file", beside}, beside},  // a file is no folder
      {{installed}, ""},
  };
  for (const Case& test : cases) EXPECT_EQ(AssetLocation::FirstExisting(test.candidates), test.found);
  fs::create_directories(installed);
  EXPECT_EQ(AssetLocation::FirstExisting({installed, beside}), installed);
}

TEST(AssetLocationTest, TheTestsFindTheBuildsAssets) {
  EXPECT_TRUE(fs::is_directory(AssetLocation::Find())) << AssetLocation::Find();
}

}  // namespace
