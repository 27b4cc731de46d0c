// Quitting and starting again on the same data folder brings the whole loop back: the planted
// oak with its level, the level reached, the opened floor, the balance and the x10 choice.
#include <filesystem>
#include <string>

#include "ui/GameProcessTest.h"

namespace {
namespace fs = std::filesystem;

class RestartTest : public GameProcessTest {
 protected:
  RestartTest() : GameProcessTest("oxygrove-restart-") {}
};

TEST_F(RestartTest, TappingTheFirstTreeRaisesCoinsAndOxygenByTheSameAmount) {
  // Nothing is spent on the free oak, so every production so far shows in both.
  const std::string script =
      "wait 2.5\n"
      "tap treeTabButton\nwait 0.7\n"
      "tap TreeRow0/unlockButton\nwait 0.6\n"
      "tap 0/slot0/plantButton\nwait 1.3\n"
      "dump " +
      (folder / "grown.json").string() +
      "\n"
      "tap 0/slot0/tree\nframes 1\n"
      "dump " +
      (folder / "tapped.json").string() + "\n";
  ASSERT_EQ(Run("tap", script), 0) << Output("tap");
  const nlohmann::json grown = Dump("grown.json");
  const nlohmann::json tapped = Dump("tapped.json");
  EXPECT_EQ(grown["coins"], grown["level"]["oxygen"]);
  EXPECT_EQ(tapped["coins"], tapped["level"]["oxygen"]);
  EXPECT_GT(tapped["coins"].get<double>(), grown["coins"].get<double>());
}

TEST_F(RestartTest, EverythingComesBackAfterQuit) {
  const std::string first =
      "wait 2.5\n"
      "tap treeTabButton\nwait 0.7\n"
      "tap TreeRow0/unlockButton\nwait 0.6\n"
      "tap 0/slot0/plantButton\nwait 1.3\n"
      "dev tree 0 1000 1\n"
      "tap 0/slot0/tree\nwait 1.2\n"
      "dev tree 0 7 1\n"
      "tap levelUpButton\nwait 0.6\n"
      "tap collectButton\nwait 2.5\n"
      "dev level 20\ndev coins 1e9\nwait 1.2\n"
      "tap 2/lockedObject/unlockedButton\nwait 1.5\n"
      "tap treeTabButton\nwait 0.7\n"
      "tap upgradeTypeButton\nwait 0.3\n"
      "dump " +
      (folder / "before.json").string() +
      "\n"
      "quit\n";
  ASSERT_EQ(Run("first", first), 0) << Output("first");

  const std::string second =
      "wait 2.5\n"
      "dump " +
      (folder / "after.json").string() +
      "\n"
      "tap treeTabButton\nwait 0.7\n"
      "screenshot " +
      (folder / "after.png").string() + "\n";
  ASSERT_EQ(Run("second", second), 0) << Output("second");

  const nlohmann::json before = Dump("before.json");
  const nlohmann::json after = Dump("after.json");
  EXPECT_EQ(after["level"]["index"], 20);
  EXPECT_EQ(after["trees"][0]["seed"], 1);
  EXPECT_EQ(after["trees"][0]["level"], 7);
  EXPECT_EQ(after["board"]["floors"][0]["slots"][0]["tree"], before["trees"][0]["id"]);
  EXPECT_EQ(after["board"]["floors"][2]["unlocked"], true);
  // The balance is saved at quit (as text of 15 significant digits); the trees keep producing in
  // the second run's first seconds.
  EXPECT_GE(after["coins"].get<double>(), before["coins"].get<double>() * (1 - 1e-14));
  EXPECT_LT(after["coins"].get<double>(), before["coins"].get<double>() + 1e4);
  EXPECT_EQ(after["popups"], nlohmann::json::array());
  EXPECT_EQ(after["tab"], "Hide");
  EXPECT_EQ(before["upgradeType"], "X10");
  EXPECT_EQ(after["upgradeType"], "X10");
}
}  // namespace
