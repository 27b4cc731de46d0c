/*
 * Tests how AdsGameManager chooses between two video networks, reloads them and passes results to
 * the request that asked. SetUp installs two HandNetwork doubles before a manager exists; the
 * tests then set their readiness, answer loads and end showings by hand. Time moves only through
 * Frames and Seconds, so the delays of 3 and 10 seconds run without waiting. Request records which
 * callbacks ran and in what order, and an empty record is itself a result: nothing was reported.
 * The networks, preferences and reachability check are global, so TearDown restores or clears the
 * shared hooks the tests touch.
 */
#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "core/Utillib.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/BuiltInAdNetwork.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MainThreadQueue.h"
#include "services/AdsGameManager.h"
#include "services/ControlLoadingVideo.h"
#include "services/TestAdUnitKeys.h"

namespace {
constexpr float Frame = 1.0f / 60;

// A network the test drives by hand: loads answer when told, showings end when told.
class HandNetwork : public RewardedVideoNetwork {
 public:
  explicit HandNetwork(std::string name) : name(std::move(name)) {}
  const std::string& Name() const override { return name; }
  bool IsSupported() const override { return supported; }
  // Only the latest callback is kept, so a second Load before an answer replaces the first; the
  // list of unit ids keeps growing and lets tests count the loads.
  void Load(const std::string& unitId, LoadDone done) override {
    loads.push_back(unitId);
    pendingLoad = std::move(done);
  }
  bool IsReady() const override { return ready; }
  // Showing uses up the loaded video, so ready drops at once and a test has to set it again for
  // the next one. The callbacks stay stored until End is called.
  void Show(VideoShowCallbacks callbacks) override {
    shows++;
    ready = false;
    showing = std::move(callbacks);
  }
  // Ends the showing as a network would: rewarded/skipped then closed, or failed.
  void End(const std::string& how) {
    // Works on a copy, so a callback that starts another showing can replace the stored set
    // without disturbing the one being run.
    VideoShowCallbacks c = showing;
    if (how == "failed") {
      c.failed();
      return;
    }
    if (how == "rewarded") c.rewarded();
    // The skipped callback is optional and may be empty. Closed follows both a reward and a skip,
    // but not a failure, which returns above.
    if (how == "skipped" && c.skipped) c.skipped();
    c.closed();
  }
  void AnswerLoad(bool filled) {
    // Readiness is set before the callback runs, so code that asks IsReady from inside it sees the
    // new state.
    ready = filled;
    if (pendingLoad) pendingLoad(filled, filled ? "" : "no fill");
  }

  std::string name;
  bool supported = true;
  bool ready = false;
  int shows = 0;
  std::vector<std::string> loads;
  LoadDone pendingLoad;
  VideoShowCallbacks showing;
};

class AdsGameManagerTest : public ::testing::Test {
 protected:
  // The raw pointers are taken before ownership moves to AdNetworks, and both networks are in
  // place before a test creates its manager.
  void SetUp() override {
    Engine::Instance().Reset();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    auto p = std::make_unique<HandNetwork>("primary");
    auto s = std::make_unique<HandNetwork>("secondary");
    primary = p.get();
    secondary = s.get();
    AdNetworks::SetPrimary(std::move(p));
    AdNetworks::SetSecondary(std::move(s));
    Utillib::SetReachability([] { return true; });
  }
  void TearDown() override {
    // Objects go first, while the networks they may still refer to exist.
    Engine::Instance().Reset();
    AdNetworks::Reset();
    Utillib::SetReachability(nullptr);
    // The mode is static and outlives the network objects, so a test that changed it by command
    // would otherwise affect the next one.
    BuiltInAdNetwork::SetMode(AdsTestMode::Normal);
    ScriptCommands::Clear();
    StateDump::Clear();
  }

  // The fields are set between AddComponent and the first frame, so that Start already sees them.
  AdsGameManager& Make(PriorityVideo priority = PriorityVideo::SecondaryNetworkVideo, bool testAd = false) {
    auto* ads = GameObject::Create("AdsGameManager")->AddComponent<AdsGameManager>();
    ads->priorityVideo = priority;
    ads->testAd = testAd;
    Frames(1);  // Start
    return *ads;
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Instance().Step(Frame);
  }
  // Rounds to whole frames instead of cutting off: 2.9 s becomes 174 frames and 0.2 s becomes 12.
  static void Seconds(float seconds) { Frames(static_cast<int>(seconds / Frame + 0.5f)); }

  // Records what the request's callbacks heard.
  struct Request {
    std::vector<std::string> heard;
    // The callbacks refer to this object by address, so a Request must stay in place for as long
    // as one of them can still run.
    Callback<bool> Completed() {
      return Callback<bool>(this, [this](bool rewarded) { heard.push_back(rewarded ? "reward" : "no reward"); });
    }
    Callback<> Failed() {
      return Callback<>(this, [this] { heard.push_back("failed"); });
    }
  };

  // Not owned here: AdNetworks holds the objects, and the pointers are good only until its Reset.
  HandNetwork* primary = nullptr;
  HandNetwork* secondary = nullptr;
};

// AddComponent does not run Start, so a manager can be asked before it is set up; it answers false
// and logs instead of failing. After one frame the secondary network has been started, while the
// primary still waits for its delayed first load.
TEST_F(AdsGameManagerTest, NotReadyBeforeStartAndBeforeTheFirstLoad) {
  LogCapture log;
  auto* ads = GameObject::Create("AdsGameManager")->AddComponent<AdsGameManager>();
  EXPECT_FALSE(ads->IsVideoReady());  // wrappers not made yet
  EXPECT_TRUE(log.Contains("_primaryNetworkAds or _secondaryNetworkAds"));
  Frames(1);
  EXPECT_FALSE(ads->IsVideoReady());
  EXPECT_TRUE(primary->loads.empty());
  EXPECT_EQ(secondary->loads, std::vector<std::string>{"3914207"});  // started with the game id
}

TEST_F(AdsGameManagerTest, FirstLoadThreeSecondsAfterStart) {
  Make();
  // Together with the frame run by Make this is 175 frames, just under 3 s; the 12 frames below
  // bring it to 187, just over.
  Seconds(2.9f);
  EXPECT_TRUE(primary->loads.empty());
  Seconds(0.2f);
  ASSERT_EQ(primary->loads.size(), 1u);
  EXPECT_EQ(primary->loads[0], "oxy-app-pub-7302964108375215/4861939520");
}

TEST_F(AdsGameManagerTest, TestSwitchLoadsTheTestUnit) {
  AdsGameManager& ads = Make(PriorityVideo::SecondaryNetworkVideo, true);
  // Called directly, so the test need not wait for the delayed first load.
  ads.LoadVideo();
  EXPECT_EQ(primary->loads.back(), TestAdUnitKeys::video);
}

// The preferred network shows when it is ready, otherwise the other one does, and with neither
// ready nothing shows.
TEST_F(AdsGameManagerTest, PriorityDecidesWhichReadyNetworkShows) {
  struct Case {
    PriorityVideo priority;
    bool primaryReady, secondaryReady;
    int primaryShows, secondaryShows;
  };
  const Case cases[] = {
      {PriorityVideo::SecondaryNetworkVideo, true, true, 0, 1},
      {PriorityVideo::SecondaryNetworkVideo, true, false, 1, 0},
      {PriorityVideo::SecondaryNetworkVideo, false, true, 0, 1},
      {PriorityVideo::PrimaryNetworkVideo, true, true, 1, 0},
      {PriorityVideo::PrimaryNetworkVideo, false, true, 0, 1},
      {PriorityVideo::PrimaryNetworkVideo, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    AdsGameManager& ads = Make(c.priority);
    ads.LoadVideo();  // the primary SDK object exists from the first load
    // The two networks are shared by the whole table, so the counts start again for each case.
    primary->shows = secondary->shows = 0;
    primary->ready = c.primaryReady;
    secondary->ready = c.secondaryReady;
    Request request;
    ads.ShowVideo(request.Completed(), request.Failed());
    EXPECT_EQ(primary->shows, c.primaryShows);
    EXPECT_EQ(secondary->shows, c.secondaryShows);
    EXPECT_TRUE(request.heard.empty());  // nothing shown: no callback either
    // Removed at once, so the next case runs with its own manager alone and timers of this one
    // cannot interfere.
    GameObject::DestroyImmediate(&ads.Owner());
  }
}

// The request hears one result for a showing although the network runs two callbacks, and the
// video used up is followed by exactly one new load.
TEST_F(AdsGameManagerTest, PrimaryVideoReportsWhetherTheRewardCameAndReloads) {
  struct Case {
    const char* end;
    const char* heard;
  };
  const Case cases[] = {{"rewarded", "reward"}, {"skipped", "no reward"}};
  for (const Case& c : cases) {
    AdsGameManager& ads = Make(PriorityVideo::PrimaryNetworkVideo);
    ads.LoadVideo();
    primary->AnswerLoad(true);
    // Counted after the explicit load, so the difference shows only the reload that follows the
    // showing.
    size_t loadsBefore = primary->loads.size();
    Request request;
    ads.ShowVideo(request.Completed(), request.Failed());
    primary->End(c.end);
    EXPECT_EQ(request.heard, std::vector<std::string>{c.heard}) << c.end;
    EXPECT_EQ(primary->loads.size(), loadsBefore + 1) << "a new load starts";
    GameObject::DestroyImmediate(&ads.Owner());
  }
}

TEST_F(AdsGameManagerTest, SecondaryVideoWatchedRewardsAndRechecksAfterTheWait) {
  AdsGameManager& ads = Make();
  secondary->ready = true;
  Request request;
  ads.ShowVideo(request.Completed(), request.Failed());
  // Capturing starts after the show call, so the messages checked below come from the end of the
  // showing or later.
  LogCapture log;
  secondary->End("rewarded");
  EXPECT_EQ(request.heard, std::vector<std::string>{"reward"});
  EXPECT_TRUE(log.Contains("HandlStartAfterDelay timeDelay = 10"));
  Seconds(9.9f);
  // The two messages differ by one letter: the one logged at scheduling has "Handl", the one
  // logged at the check has "Handle". That is why the earlier message does not match here.
  EXPECT_FALSE(log.Contains("HandleStartAfterDelay"));
  secondary->ready = true;  // the network brought the next one meanwhile
  // 9.9 s and 0.2 s make 606 frames, just past the 600 of the 10 second wait.
  Seconds(0.2f);
  EXPECT_TRUE(log.Contains("HandleStartAfterDelay Video loaded"));
}

// A skip counts as a completed showing with the value false and does not run the failure callback.
TEST_F(AdsGameManagerTest, SecondaryVideoSkippedGivesNoReward) {
  AdsGameManager& ads = Make();
  secondary->ready = true;
  Request request;
  ads.ShowVideo(request.Completed(), request.Failed());
  secondary->End("skipped");
  EXPECT_EQ(request.heard, std::vector<std::string>{"no reward"});
}

// The manager keeps one set of callbacks. By the second call ready is already false and the first
// showing is still open; its end goes to the callbacks given last, and the first request hears
// nothing.
TEST_F(AdsGameManagerTest, SecondRequestReplacesTheFirstOnesCallbacks) {
  AdsGameManager& ads = Make();
  secondary->ready = true;
  Request first, second;
  ads.ShowVideo(first.Completed(), first.Failed());
  ads.ShowVideo(second.Completed(), second.Failed());
  secondary->End("rewarded");
  EXPECT_TRUE(first.heard.empty());
  EXPECT_EQ(second.heard, std::vector<std::string>{"reward"});
}

TEST_F(AdsGameManagerTest, FailureCallbackRunsOnlyForAShowingThatFails) {
  AdsGameManager& ads = Make(PriorityVideo::PrimaryNetworkVideo);
  ads.LoadVideo();
  primary->AnswerLoad(false);  // a background load failure
  Request request;
  // With no video loaded this call starts nothing, so it also reports nothing; the failed load
  // before it is not turned into a failure of the request.
  ads.ShowVideo(request.Completed(), request.Failed());
  EXPECT_TRUE(request.heard.empty());

  ads.LoadVideo();
  primary->AnswerLoad(true);
  ads.ShowVideo(request.Completed(), request.Failed());
  primary->End("failed");
  EXPECT_EQ(request.heard, std::vector<std::string>{"failed"});
  ads.LoadVideo();
  primary->AnswerLoad(false);  // later failures belong to no request
  // The size is still 1: once a showing has failed, its callback is used up and a later load
  // failure does not run it again.
  EXPECT_EQ(request.heard.size(), 1u);
}

TEST_F(AdsGameManagerTest, ReadinessCheckFailingDuringAShowingIsNotTheRequestsFailure) {
  AdsGameManager& ads = Make();
  ads.LoadVideo();  // schedules a readiness check in 10 seconds
  secondary->ready = true;
  Request request;
  ads.ShowVideo(request.Completed(), request.Failed());
  // 612 frames pass the 10 second mark while ready is false because of the showing. A check that
  // reported this as a failure would end the request before its reward.
  Seconds(10.2f);  // the check finds the placement busy showing
  EXPECT_TRUE(request.heard.empty());
  secondary->End("rewarded");
  EXPECT_EQ(request.heard, std::vector<std::string>{"reward"});
}

// The counterpart of the primary network's failure above: here too the callback runs inside End,
// with no frame in between.
TEST_F(AdsGameManagerTest, SecondaryShowFailureRunsTheFailureCallback) {
  AdsGameManager& ads = Make();
  secondary->ready = true;
  Request request;
  ads.ShowVideo(request.Completed(), request.Failed());
  secondary->End("failed");
  EXPECT_EQ(request.heard, std::vector<std::string>{"failed"});
}

// Both ways to the complete callback: with a video ready it runs inside the call and no overlay
// appears; without one a load starts, the overlay shows for its set time, and the outcome follows.
TEST_F(AdsGameManagerTest, CheckReloadRunsAtOnceWhenReadyElseWaitsBehindTheOverlay) {
  ControlLoadingVideo* overlay = ControlLoadingVideo::Create();
  AdsGameManager& ads = Make();
  secondary->ready = true;
  Request request;
  int completes = 0;
  Callback<> complete(&completes, [&completes] { completes++; });
  ads.CheckReloadVideo(complete, request.Failed());
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(overlay->IsShowing());

  secondary->ready = false;
  size_t loadsBefore = primary->loads.size();
  ads.CheckReloadVideo(complete, request.Failed());
  EXPECT_TRUE(overlay->IsShowing());
  EXPECT_EQ(primary->loads.size(), loadsBefore + 1);
  // The answer comes early, yet completion is checked only after the overlay's time, plus 3 frames
  // of margin.
  primary->AnswerLoad(true);
  Seconds(overlay->timeShowLoading + 0.05f);
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(overlay->IsShowing());
}

// The overlay's timer is what ends the wait, so without an overlay the failure has to be reported
// inside the call. The complete callback is left empty, as it is not expected to run.
TEST_F(AdsGameManagerTest, CheckReloadWithoutAnOverlayFailsInsteadOfWaitingForever) {
  AdsGameManager& ads = Make();
  Request request;
  ads.CheckReloadVideo({}, request.Failed());
  EXPECT_EQ(request.heard, std::vector<std::string>{"failed"});
}

TEST_F(AdsGameManagerTest, BuiltInNetworksFollowTheScriptCommand) {
  // Replaces the doubles from SetUp, so primary and secondary must not be used in the rest of this
  // test.
  AdNetworks::Reset();  // the built-in networks
  AdsGameManager& ads = Make();
  auto command = ScriptCommands::Find("dev ads");
  ASSERT_TRUE(command);
  ASSERT_EQ(command({"reward"}), "");
  EXPECT_TRUE(ads.IsVideoReady());
  // The state dump has to agree with IsVideoReady, as scripts read the readiness from there.
  EXPECT_EQ(StateDump::Build()["ads"]["ready"], true);
  Request request;
  ads.ShowVideo(request.Completed(), request.Failed());
  EXPECT_TRUE(request.heard.empty());  // arrives through the frame queue
  Frames(1);
  EXPECT_EQ(request.heard, std::vector<std::string>{"reward"});
  // The mode can change while a manager is running, and readiness follows at once without a frame
  // or a new load.
  ASSERT_EQ(command({"none"}), "");
  EXPECT_FALSE(ads.IsVideoReady());
}
}  // namespace
