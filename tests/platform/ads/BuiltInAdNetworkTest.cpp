/*
 * Drives the built-in ad network with a fake video player and almost no waiting. The answer to a
 * load sits in MainThreadQueue until Drain runs it, and what the player reports at the end of a
 * showing comes back through the same queue. The usual order is therefore load, WaitForLoads,
 * Drain, Show, the player's answer, Drain. The test mode, the current player, the queue and the
 * script commands are shared by the process, so the fixture puts them back after a test.
 */
#include <gtest/gtest.h>

#include "platform/ads/BuiltInAdNetwork.h"
#include "platform/ads/VideoPlayer.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/device/NetworkReachability.h"
#include "platform/scene/MainThreadQueue.h"

namespace {
// Never finishes a video by itself: it keeps the completion callback in `pending`, so the test
// picks the moment the showing ends and whether it was watched to the end.
class FakePlayer : public VideoPlayer {
 public:
  void Play(const std::string&, float seconds, std::function<void(bool)> done) override {
    plays++;
    lastSeconds = seconds;
    pending = std::move(done);
  }
  int plays = 0;
  float lastSeconds = 0;
  std::function<void(bool)> pending;
};

class BuiltInAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuiltInAdNetwork::SetMode(AdsTestMode::Normal);
    VideoPlayer::SetCurrent(&player);
  }
  void TearDown() override {
    // The player is a member of the fixture and dies with it, so it is unregistered first.
    // Draining here keeps notifications a test left queued from running in the next one.
    VideoPlayer::SetCurrent(nullptr);
    BuiltInAdNetwork::SetMode(AdsTestMode::Normal);
    MainThreadQueue::Drain();
    ScriptCommands::Clear();
  }

  static BuiltInAdSettings Quick(double fillRate = 1.0) {
    BuiltInAdSettings settings;
    // No delay, and fill rates of exactly 0 or 1 in the tests, keep loads quick and free of
    // chance.
    settings.loadDelaySeconds = 0;
    settings.fillRate = fillRate;
    settings.videoSeconds = 5;
    return settings;
  }

  // Carries one load through to its answer: the wait lets it finish, the drain runs its callback.
  // No answer at all fails the test and counts as not loaded.
  static bool LoadNow(BuiltInAdNetwork& network) {
    std::optional<bool> loaded;
    network.Load("unit", [&](bool ok, const std::string&) { loaded = ok; });
    network.WaitForLoads();
    MainThreadQueue::Drain();
    EXPECT_TRUE(loaded.has_value());
    return loaded.value_or(false);
  }

  // Keeps the callbacks in the order they arrive. The closures hold `this`, so an Outcome must
  // stay alive until the queue is drained.
  struct Outcome {
    std::vector<std::string> calls;
    VideoShowCallbacks Callbacks() {
      return {[this] { calls.push_back("rewarded"); }, [this] { calls.push_back("skipped"); },
              [this] { calls.push_back("failed"); }, [this] { calls.push_back("closed"); }};
    }
  };

  FakePlayer player;
};

TEST_F(BuiltInAdNetworkTest, LoadArrivesThroughTheFrameQueueAndHonoursTheFillRate) {
  BuiltInAdNetwork empty(Quick(0.0));
  EXPECT_FALSE(LoadNow(empty));
  EXPECT_FALSE(empty.IsReady());

  BuiltInAdNetwork full(Quick(1.0));
  std::optional<bool> loaded;
  full.Load("unit", [&](bool ok, const std::string&) { loaded = ok; });
  full.WaitForLoads();
  EXPECT_FALSE(loaded.has_value());  // not before the frame drains the queue
  MainThreadQueue::Drain();
  EXPECT_TRUE(loaded.value_or(false));
  EXPECT_TRUE(full.IsReady());
}

TEST_F(BuiltInAdNetworkTest, NoVideoArrivesWithoutANetwork) {
  // With the network reported as gone, even a fill rate of 1 yields no video, and the callback is
  // told why.
  NetworkReachability::SetOverride(false);
  BuiltInAdNetwork network(Quick(1.0));
  std::string error;
  network.Load("unit", [&](bool, const std::string& why) { error = why; });
  network.WaitForLoads();
  MainThreadQueue::Drain();
  EXPECT_FALSE(network.IsReady());
  EXPECT_EQ(error, "no network");
  // A script's mode that fills stands for a network that answers.
  BuiltInAdNetwork::SetMode(AdsTestMode::Reward);
  EXPECT_TRUE(LoadNow(network));
  BuiltInAdNetwork::SetMode(AdsTestMode::Normal);
  NetworkReachability::SetOverride(true);
  BuiltInAdNetwork online(Quick(1.0));
  EXPECT_TRUE(LoadNow(online));
  NetworkReachability::SetOverride(std::nullopt);
}

TEST_F(BuiltInAdNetworkTest, ShowingEndsAsThePlayerSays) {
  struct Case {
    bool watchedToEnd;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {true, {"rewarded", "closed"}},
      {false, {"skipped", "closed"}},
  };
  for (const Case& c : cases) {
    BuiltInAdNetwork network(Quick());
    ASSERT_TRUE(LoadNow(network));
    Outcome outcome;
    network.Show(outcome.Callbacks());
    // The loaded video is used up as soon as the showing starts, not when it ends.
    EXPECT_FALSE(network.IsReady());
    ASSERT_TRUE(player.pending);
    EXPECT_FLOAT_EQ(player.lastSeconds, 5);
    player.pending(c.watchedToEnd);
    // The player's answer only queues the notifications; the caller hears nothing until the drain.
    EXPECT_TRUE(outcome.calls.empty());
    MainThreadQueue::Drain();
    EXPECT_EQ(outcome.calls, c.calls);
  }
}

TEST_F(BuiltInAdNetworkTest, ShowWithoutAVideoFails) {
  BuiltInAdNetwork network(Quick());
  Outcome outcome;
  network.Show(outcome.Callbacks());
  MainThreadQueue::Drain();
  EXPECT_EQ(outcome.calls, (std::vector<std::string>{"failed"}));
  EXPECT_EQ(player.plays, 0);
}

TEST_F(BuiltInAdNetworkTest, ScriptModesDecideLoadsAndShowings) {
  struct Case {
    const char* mode;
    bool ready;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"reward", true, {"rewarded", "closed"}},
      {"skip", true, {"skipped", "closed"}},
      {"fail", true, {"failed"}},
      {"none", false, {"failed"}},
  };
  BuiltInAdNetwork::RegisterScriptCommand();
  auto command = ScriptCommands::Find("dev ads");
  ASSERT_TRUE(command);
  for (const Case& c : cases) {
    // A fill rate of 0 would never give a video, so any readiness below comes from the mode alone.
    BuiltInAdNetwork network(Quick(0.0));
    EXPECT_EQ(command({c.mode}), "");
    EXPECT_EQ(network.IsReady(), c.ready) << c.mode;  // applies at once, no load needed
    Outcome outcome;
    network.Show(outcome.Callbacks());
    MainThreadQueue::Drain();
    EXPECT_EQ(outcome.calls, c.calls) << c.mode;
    EXPECT_EQ(player.plays, 0) << c.mode;
  }
  // An empty reply means the command was accepted; an unknown mode and a missing argument both
  // answer with text.
  EXPECT_NE(command({"sometimes"}), "");
  EXPECT_NE(command({}), "");
}

TEST_F(BuiltInAdNetworkTest, ReadyModeStillPlaysTheVideo) {
  BuiltInAdNetwork network(Quick(0.0));
  // Like the reward mode this needs no load, but the showing goes to the player instead of being
  // decided by the mode.
  BuiltInAdNetwork::SetMode(AdsTestMode::Ready);
  ASSERT_TRUE(network.IsReady());
  Outcome outcome;
  network.Show(outcome.Callbacks());
  EXPECT_EQ(player.plays, 1);
}

TEST_F(BuiltInAdNetworkTest, AutoLoadingNetworkReloadsAfterEachShowing) {
  BuiltInAdSettings settings = Quick();
  settings.autoLoad = true;
  BuiltInAdNetwork network(settings);
  ASSERT_TRUE(LoadNow(network));
  Outcome outcome;
  network.Show(outcome.Callbacks());
  player.pending(true);
  MainThreadQueue::Drain();
  // The drain above delivered the end of the showing, which starts the second load; it needs its
  // own wait and drain to arrive.
  network.WaitForLoads();
  MainThreadQueue::Drain();
  EXPECT_TRUE(network.IsReady());
  EXPECT_EQ(network.LoadCount(), 2);
  EXPECT_EQ(network.LastUnitId(), "unit");
}

TEST_F(BuiltInAdNetworkTest, AutoLoadingNetworkRetriesAfterNoFill) {
  BuiltInAdSettings settings = Quick(0.0);
  settings.autoLoad = true;
  settings.retrySeconds = 0;
  BuiltInAdNetwork network(settings);
  EXPECT_FALSE(LoadNow(network));
  EXPECT_EQ(network.LoadsInFlight(), 1);  // the retry is on its way
  // Counts only for loads that start from now on, hence the two rounds of waiting and draining
  // below.
  network.Settings().fillRate = 1.0;
  network.WaitForLoads();
  MainThreadQueue::Drain();  // the retry drew its fill when it started: still none
  network.WaitForLoads();
  MainThreadQueue::Drain();
  EXPECT_TRUE(network.IsReady());
}

TEST_F(BuiltInAdNetworkTest, DestroyedNetworkDropsLateNotifications) {
  bool called = false;
  {
    BuiltInAdSettings slow = Quick();
    // Long enough that the load is surely still pending when the network is destroyed.
    slow.loadDelaySeconds = 30;
    BuiltInAdNetwork network(slow);
    network.Load("unit", [&](bool, const std::string&) { called = true; });
  }  // does not wait the 30 seconds
  MainThreadQueue::Drain();
  EXPECT_FALSE(called);
}
}  // namespace
