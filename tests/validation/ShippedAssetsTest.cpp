// The shipped data is checked before a game starts on it; a broken asset stops the start.
#include "validation/ShippedAssets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Check = std::vector<std::string> (*)(const Json&);

// A missing file needs no check of its own: parsing the unopened stream throws, which fails the
// calling test.
Json ShippedAsset(const std::string& relative) {
  std::ifstream in(Resources::Root() + "/" + relative);
  return Json::parse(in);
}

TEST(ShippedAssetsTest, TheShippedDataKeepsEveryRule) { EXPECT_THAT(ShippedAssets::Problems(), ::testing::IsEmpty()); }

TEST(ShippedAssetsTest, EachBrokenRuleIsNamed) {
  struct Case {
    const char* name;
    // The checks share one signature, from parsed document to list of problem texts, so a single
    // table can drive them all.
    Check check;
    // JSON text, or empty for an asset that could not be read at all.
    std::string asset;
    std::string named;  // a part of the problem's text
  };
  // A brace list of pairs that start with a text becomes an object and other lists become arrays,
  // so the extra braces make treeAvatars an array holding one object.
  const Json oak = {{"idString", "oak"}, {"levelUnlocked", 1}, {"treeAvatars", {{{"icon", "a"}}}}};
  Json twoOaks = {{"trees", {oak, oak}}};
  // The empty array is spelled out because a bare pair of braces would not produce one.
  Json skinless = {{"trees", {{{"idString", "x"}, {"levelUnlocked", 1}, {"treeAvatars", Json::array()}}}}};
  Json zeroMax = {{"trees", {oak}}};
  // This changes only the copy of oak inside zeroMax. The tree is otherwise the valid one, so the
  // ceiling is what the check has to object to.
  zeroMax["trees"][0]["upgrader"] = {{"maxLevel", 0}};
  // Numbers are tried from both sides where both matter: initialBoardCount is refused at -1 and
  // also at 1000000000. A number written as a text, such as "3000", is refused too and not
  // converted.
  const Case cases[] = {
      {"empty tree catalogue", &ShippedAssets::TreeProblems, "{}", "TreeResource: trees is missing"},
      {"no trees", &ShippedAssets::TreeProblems, R"({"trees":[]})", "trees is not a list with entries"},
      {"a tree without skins", &ShippedAssets::TreeProblems, skinless.dump(), "trees[0].treeAvatars holds no skins"},
      {"one id twice", &ShippedAssets::TreeProblems, twoOaks.dump(), "trees[1].idString repeats oak"},
      {"a ceiling of 0", &ShippedAssets::TreeProblems, zeroMax.dump(), "upgrader.maxLevel is 0"},
      {"not JSON", &ShippedAssets::TreeProblems, "", "TreeResource is missing or not JSON"},
      {"levelMax 0", &ShippedAssets::LevelProblems, R"({"levelMax":0})", "LevelData: levelMax is 0"},
      {"levelMax a text", &ShippedAssets::LevelProblems, R"({"levelMax":"3000"})", "levelMax is not a whole number"},
      {"no floors", &ShippedAssets::BoardProblems, R"({"boardMax":3000,"initialBoardCount":-1})",
       "initialBoardCount is -1"},
      {"no ceiling", &ShippedAssets::BoardProblems, R"({"initialBoardCount":5})", "boardMax is missing"},
      {"a wheel without slots", &ShippedAssets::WheelProblems, R"({"timeToSpin":10,"spinTime":3})",
       "spinItem is missing"},
      {"a billion floors", &ShippedAssets::BoardProblems, R"({"boardMax":3000,"initialBoardCount":1000000000})",
       "initialBoardCount is 1000000000"},
      {"a ceiling past the floors a board can hold", &ShippedAssets::BoardProblems,
       R"({"boardMax":1000000000,"initialBoardCount":5})", "boardMax is 1000000000"},
      {"a booster without a type", &ShippedAssets::BoosterProblems, R"({"powerUps":[{"id":"a"}]})",
       "powerUps[0].type is missing"},
      {"an artifact ceiling of 0", &ShippedAssets::ArtifactProblems,
       R"({"artifacts":[{"type":"T","id":"a","maxLevel":0}]})", "artifacts[0].maxLevel is 0"},
      {"a wheel of no weight", &ShippedAssets::WheelProblems,
       R"({"timeToSpin":10,"spinTime":3,"spinItem":[{"type":"Gold","weight":0}]})", "spinItem weighs nothing"},
      {"a free price", &ShippedAssets::ConfigProblems,
       R"({"gameBalancingUpgradesPricesMultiplayerForBoard":1,"gameBalancingUpgradesPricesMultiplayer":0,)"
       R"("gameBalancingUpgradesTimeMultiplayer":1,"exChangeCoinToRelics":10000})",
       "gameBalancingUpgradesPricesMultiplayer is 0"},
      {"a slice without a size", &ShippedAssets::NineSliceProblems,
       R"({"button":{"left":1,"top":1,"right":1,"bottom":1}})", "button.size is missing"},
      {"a negative inset", &ShippedAssets::NineSliceProblems,
       R"({"button":{"size":[10,10],"left":-1,"top":1,"right":1,"bottom":1}})", "button.left is -1"},
  };
  for (const Case& c : cases) {
    // All cases fail on the same lines, so the name tells which one it was.
    SCOPED_TRACE(c.name);
    // Parsing an empty text would throw here, so the check gets null instead. That differs from
    // "{}", which parses but lacks its members and is reported as "trees is missing".
    const Json asset = c.asset.empty() ? Json(nullptr) : Json::parse(c.asset);
    const auto problems = c.check(asset);
    // An empty list ends the whole test at this case, and the cases after it do not run.
    ASSERT_FALSE(problems.empty());
    // One matching text is enough, so a check may report further problems for the same asset.
    EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr(c.named)));
  }
  // And each shipped asset passes its own rules.
  EXPECT_THAT(ShippedAssets::TreeProblems(ShippedAsset("data/TreeResource.json")), ::testing::IsEmpty());
  EXPECT_THAT(ShippedAssets::BoardProblems(ShippedAsset("data/BoardData.json")), ::testing::IsEmpty());
}

// Binary mode keeps the bytes as they are, so two reads of a database can be compared exactly. A
// file that cannot be opened comes back as an empty string, so callers must rule that out before
// they compare.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedAssetsTest, ABrokenCatalogueStopsTheStartWithExitCode1AndLeavesTheSaveAlone) {
  const fs::path root = fs::temp_directory_path() / ("oxygrove-assets-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data");
  // The game looks for its files beside itself first.
  fs::copy_file(OXYGROVE_BINARY, root / "oxygrove");
  // The binary and its assets are both copied, so the damage below touches only this folder and
  // not the assets other tests read.
  fs::copy(Resources::Root(), root / "assets", fs::copy_options::recursive);
  std::ofstream(root / "assets/data/TreeResource.json", std::ios::trunc) << "";

  // A save made by the intact game first.
  std::ofstream(root / "play.script") << "dev finish-tutorial\nwait 3\ndev coins 500\nquit\n";
  // This runs the binary at its own place, not the copy, so it does not find the emptied catalogue
  // beside itself. Changing into root first makes both runs use the same data folder.
  const std::string play = "cd " + root.string() + " && " + std::string(OXYGROVE_BINARY) +
                           " --headless --data-dir data --script play.script > play.txt 2>&1";
  // The result is a wait status, and 0 means that the shell ended normally with exit code 0.
  ASSERT_EQ(std::system(play.c_str()), 0);
  const std::string saved = ReadFile(root / "data/prefs.sqlite3");
  // Without this, a save that was never written would compare equal to another missing one at the
  // end.
  ASSERT_FALSE(saved.empty());

  // The copy beside the broken assets is started on the save just made, and only its error stream
  // is kept for the check below.
  const std::string broken = "cd " + root.string() + " && ./oxygrove --headless --data-dir data 2> stderr.txt";
  const int status = std::system(broken.c_str());
  // The exit code can be taken from the status only if the process ended by itself, so this has to
  // come first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_THAT(ReadFile(root / "stderr.txt"), ::testing::HasSubstr("TreeResource is missing or not JSON"));
  // The comparison is byte for byte, so even a harmless rewrite of the save during the refused
  // start would show.
  EXPECT_EQ(ReadFile(root / "data/prefs.sqlite3"), saved);
  fs::remove_all(root);
}

}  // namespace
