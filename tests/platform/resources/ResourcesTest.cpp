/*
 * Checks loading by resource path against a temporary root: JSON from data/, other kinds from
 * art/, audio/ and fonts/, and objects from registered templates. Failed JSON loads give an empty
 * optional, failed lookups an empty string and failed templates a null pointer, and the tests
 * count the errors logged along the way. Asynchronous loads deliver their result through
 * MainThreadQueue, so nothing arrives until a test drains it. The root and the queue are shared by
 * the whole process, which is why the fixture restores the one and empties the other.
 */
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/LogCapture.h"
#include "platform/prefs/PrefsTestFolder.h"
#include "platform/scene/MainThreadQueue.h"

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = Resources::Root();
    Resources::SetRoot(folder.Path());
    // Clears deliveries left by an earlier test, which would otherwise arrive in the drains
    // counted here.
    MainThreadQueue::Drain();
    Write("data/TreeResource.json", R"({"trees": [{"name": "Oak"}]})");
    Write("data/GameConfig/GameConfig.json", R"({"timeDelayToSaveCoin": 10})");
    // Valid JSON outside data/: a path that escapes must not reach it.
    Write("secret.json", R"({"secret": true})");
  }
  void TearDown() override {
    // Runs before the root is put back, so nothing queued under this test's folder is carried into
    // the next test.
    MainThreadQueue::Drain();
    Resources::SetRoot(previousRoot);
  }

  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path file = std::filesystem::path(folder.Path()) / relative;
    std::filesystem::create_directories(file.parent_path());
    PrefsTestFolder::WriteBytes(file.string(), text);
  }

  PrefsTestFolder folder;
  std::string previousRoot;
};

TEST_F(ResourcesTest, LoadsDataAssetsByPath) {
  auto trees = Resources::LoadJson("TreeResource");
  ASSERT_TRUE(trees.has_value());
  EXPECT_EQ((*trees)["trees"][0]["name"], "Oak");
  auto config = Resources::LoadJson("GameConfig/GameConfig");
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ((*config)["timeDelayToSaveCoin"], 10);
  // A path that wanders but stays inside data/ is fine.
  EXPECT_TRUE(Resources::LoadJson("GameConfig/../TreeResource").has_value());
}

TEST_F(ResourcesTest, MissingMalformedAndEscapingPathsGiveNothingAndLogAnError) {
  // Four texts that fail in different ways: an array that never closes, no content, no JSON at
  // all, and a complete object followed by more text. The last one fails only if the parser
  // insists on reaching the end of the file.
  Write("data/Broken/Unclosed.json", R"({"a": [1, 2)");
  Write("data/Broken/Empty.json", "");
  Write("data/Broken/Text.json", "trees: oak");
  Write("data/Broken/Trailing.json", R"({"a": 1} x)");
  // The paths to secret lead to a file that exists and parses, so only the path check can refuse
  // them: "GameConfig/../../secret" goes down one folder and up two, ending beside data/.
  // "TreeResource.json" fails because the loader adds the extension itself.
  const char* paths[] = {
      "Missing",
      "GameConfig/Missing",
      "Broken/Unclosed",
      "Broken/Empty",
      "Broken/Text",
      "Broken/Trailing",
      "../secret",
      "GameConfig/../../secret",
      "/etc/hostname",
      "",
      "..",
      "..\\secret",
      // The real file name, extension included, is not a resource path.
      "TreeResource.json",
  };
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    // A fresh capture for each path, so the count of one means exactly one error per failed load
    // and not a running total.
    LogCapture log;
    EXPECT_FALSE(Resources::LoadJson(path).has_value());
    EXPECT_EQ(log.errors.size(), 1u);
  }
}

TEST_F(ResourcesTest, AsyncLoadsArriveOnlyWhenALaterFrameDrainsTheQueue) {
  std::vector<std::string> arrived;
  // Makes a callback that labels its result, such as "missing:none" for an empty optional. The
  // name is captured by value because the parameter is gone by the time the queue calls back.
  auto record = [&arrived](const std::string& name) {
    return [&arrived, name](std::optional<nlohmann::json> json) {
      arrived.push_back(name + (json ? ":" + json->dump() : ":none"));
    };
  };
  Resources::LoadJsonAsync("GameConfig/GameConfig", record("config"));
  Resources::LoadJsonAsync("Missing", record("missing"));
  Resources::LoadJsonAsync("../secret", record("escape"));
  EXPECT_TRUE(arrived.empty());

  MainThreadQueue::Drain();
  // Results arrive in the order of the requests, and a failed load still calls back, so a caller
  // waiting for an answer gets one.
  EXPECT_EQ(arrived, (std::vector<std::string>{R"(config:{"timeDelayToSaveCoin":10})", "missing:none", "escape:none"}));
}

TEST_F(ResourcesTest, AnAsyncLoadAskedForFromACallbackWaitsForTheNextDrain) {
  int delivered = 0;
  Resources::LoadJsonAsync("TreeResource", [&](std::optional<nlohmann::json>) {
    ++delivered;
    // Asked for while the queue is being drained. If the same drain delivered it, a callback that
    // keeps asking for loads could hold up the frame without end.
    Resources::LoadJsonAsync("TreeResource", [&](std::optional<nlohmann::json>) { ++delivered; });
  });
  MainThreadQueue::Drain();
  EXPECT_EQ(delivered, 1);
  MainThreadQueue::Drain();
  EXPECT_EQ(delivered, 2);
}

TEST_F(ResourcesTest, OtherAssetKindsAreFoundInTheirFolders) {
  Write("art/Trees/Oak.svg", "<svg/>");
  Write("audio/tap.ogg", "ogg");
  Write("audio/coin.wav", "wav");
  Write("audio/both.ogg", "ogg");
  Write("audio/both.wav", "wav");
  Write("fonts/Quicksand.ttf", "ttf");
  const std::string root = folder.Path();
  EXPECT_EQ(Resources::ArtPath("Trees/Oak"), root + "/art/Trees/Oak.svg");
  EXPECT_EQ(Resources::AudioPath("tap"), root + "/audio/tap.ogg");
  EXPECT_EQ(Resources::AudioPath("coin"), root + "/audio/coin.wav");
  // With both formats present the .ogg file is preferred; "coin" shows that .wav is used when
  // there is no .ogg.
  EXPECT_EQ(Resources::AudioPath("both"), root + "/audio/both.ogg");
  EXPECT_EQ(Resources::FontPath("Quicksand"), root + "/fonts/Quicksand.ttf");

  EXPECT_EQ(Resources::ArtPath("Trees/Pine"), "");
  EXPECT_EQ(Resources::AudioPath("missing"), "");
  EXPECT_EQ(Resources::FontPath("Missing"), "");
  // Starts after the plain misses, so the count covers only the escaping path. That path points at
  // an audio file which exists, yet it is refused.
  LogCapture log;
  EXPECT_EQ(Resources::ArtPath("../audio/tap"), "");
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(ResourcesTest, WithoutASetRootTheShippedAssetsAreUsed) {
  // An empty root does not mean the current folder; it makes Root fall back to the located assets.
  Resources::SetRoot("");
  EXPECT_FALSE(Resources::Root().empty());
  EXPECT_TRUE(std::filesystem::is_directory(Resources::Root()));
}

TEST_F(ResourcesTest, UnknownOrEmptyTemplatesBuildNothing) {
  LogCapture log;
  EXPECT_FALSE(Resources::HasTemplate("Popups/NoSuchPopup"));
  EXPECT_EQ(Resources::Instantiate("Popups/NoSuchPopup", nullptr), nullptr);
  Resources::RegisterTemplate("Tests/BuildsNothing", [](GameObject*) -> GameObject* { return nullptr; });
  EXPECT_TRUE(Resources::HasTemplate("Tests/BuildsNothing"));
  EXPECT_EQ(Resources::Instantiate("Tests/BuildsNothing", nullptr), nullptr);
  // One error for the unknown name and one for the builder that returned null; the HasTemplate
  // queries log nothing.
  EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
