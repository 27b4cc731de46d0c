// The shipped editor assets: every file parses, tree ids are unique and well formed, the
// catalogue follows its ordering rules and every art name it uses exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "economy/TreeResources.h"
#include "platform/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// The root comes from a macro, so it is fixed when the test is compiled.
const fs::path AssetsRoot = OXYGROVE_SOURCE_ASSETS;

// A missing file is not reported on opening. The stream is then empty, parse throws, and the
// caller fails as it would for broken JSON.
nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

TEST(DataAssetsTest, EveryDataAssetParses) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(AssetsRoot / "data")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    EXPECT_NO_THROW(ReadJson(entry.path())) << entry.path();
  }
  // Without this count a data folder with no JSON files would pass, since the loop would have
  // checked nothing.
  EXPECT_GT(files, 0);
}

TEST(DataAssetsTest, EveryResourcePathResolves) {
  for (const char* path : {"TreeResource", "LevelData", "BoardData", "GameConfig/GameConfig"}) {
    // These names go through the game's own loader, without folder or extension, so this test
    // covers the lookup that the direct reads elsewhere bypass.
    EXPECT_TRUE(Resources::LoadJson(path).has_value()) << path;
  }
}

TEST(DataAssetsTest, LevelAndBoardAssetsCarryTheirDefaults) {
  auto level = ReadJson(AssetsRoot / "data/LevelData.json");
  EXPECT_EQ(level.at("levelMax").get<int>(), 3000);
  auto board = ReadJson(AssetsRoot / "data/BoardData.json");
  EXPECT_EQ(board.at("boardMax").get<int>(), 3000);
  EXPECT_EQ(board.at("initialBoardCount").get<int>(), 5);
}

TEST(DataAssetsTest, TreeCatalogueFollowsItsRules) {
  auto asset = ReadJson(AssetsRoot / "data/TreeResource.json");
  const auto& list = asset.at("trees");
  ASSERT_GE(list.size(), 24u);
  auto resources = TreeResources::FromJson(asset);
  // FromJson can leave out an entry, and equal sizes prove that it took each one. The check is
  // fatal because a gap would shift the positions compared below. The minimum of 24 also keeps
  // shipped[3] and shipped[4] in range.
  ASSERT_EQ(resources->trees.size(), list.size()) << "a type was left out";

  const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  std::set<std::string> ids, names;
  for (size_t i = 0; i < resources->trees.size(); ++i) {
    const Tree& tree = *resources->trees[i];
    SCOPED_TRACE(tree.name);
    EXPECT_TRUE(std::regex_match(tree.idString, guid)) << tree.idString;
    // insert returns false in second when the value is already in the set, which is how a
    // duplicate shows.
    EXPECT_TRUE(ids.insert(tree.idString).second) << "duplicate id";
    EXPECT_TRUE(names.insert(tree.name).second) << "duplicate name";
    // The upgrader's index must equal the position in the list, and only the first tree is free,
    // so reordering the asset affects both.
    EXPECT_EQ(tree.upgrader.index, static_cast<int>(i));
    EXPECT_EQ(tree.unlockedFree, i == 0);
    EXPECT_EQ(tree.treeAvatars.size(), 5u);
    EXPECT_EQ(tree.upgrader.stepInLevel, 600);
  }

  // The shipped unlock levels are what the designer tool sets.
  std::vector<int> shipped;
  for (const auto& tree : resources->trees) shipped.push_back(tree->levelUnlocked);
  // This call overwrites levelUnlocked in place, so the shipped values had to be copied first.
  // Otherwise the loop would compare the new levels with themselves.
  resources->SortLevelUnlocked();
  for (size_t i = 0; i < shipped.size(); ++i) EXPECT_EQ(shipped[i], resources->trees[i]->levelUnlocked) << i;
  // Two levels are pinned as plain numbers, so a change made to the rule and the asset together is
  // still noticed.
  EXPECT_EQ(shipped[3], 10);
  EXPECT_EQ(shipped[4], 15);
}

TEST(DataAssetsTest, EveryTreeArtNameExists) {
  // Missing art as a whole skips the test. Once the folder exists, a single missing picture fails
  // it.
  if (!fs::exists(AssetsRoot / "art/trees")) GTEST_SKIP() << "tree art not generated yet";
  auto resources = TreeResources::FromJson(ReadJson(AssetsRoot / "data/TreeResource.json"));
  for (const auto& tree : resources->trees) {
    for (const auto& avatar : tree->treeAvatars) {
      for (const std::string& name : {avatar.icon, avatar.plantTreeIcon}) {
        EXPECT_TRUE(fs::exists(AssetsRoot / "art" / (name + ".svg"))) << name;
      }
    }
  }
}

}  // namespace
