/*
 * These tests run the overlay shown while a rewarded video is awaited, and the start-up scene that
 * leads to the game scene, by stepping the engine at a fixed frame length. Show starts a wait
 * whose message depends on the connection, and it ends by timer or tap through one of two
 * callbacks that write to heard. The fixture shortens the overlay's timers and controls
 * reachability through online, so each test can look just before and just after a limit.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/Utillib.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdsTestMode.h"
#include "platform/ads/BuiltInAdNetwork.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/AdsGameManager.h"
#include "services/ControlLoadingVideo.h"
#include "services/LoadingObject.h"
#include "services/LoadingVideo.h"

namespace {
constexpr float Frame = 1.0f / 60;

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Instance().Reset();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    // The lambda reads online on every call, so a test only has to set the flag before it calls
    // Show.
    Utillib::SetReachability([this] { return online; });
    overlay = ControlLoadingVideo::Create();
    // Three different lengths, so the moment a wait ends tells which timer ended it.
    overlay->timeShowNotConnectNetwork = 2;
    overlay->timeShowLoading = 3;
    overlay->timeShowLoadingFailed = 4;
    ads = GameObject::Create("AdsGameManager")->AddComponent<AdsGameManager>();
    Frames(1);
  }
  void TearDown() override {
    // The engine goes first because the overlay and the ads manager still use the hooks that are
    // undone below. Those hooks are static and would otherwise leak into the next test.
    Engine::Instance().Reset();
    Utillib::SetReachability(nullptr);
    BuiltInAdNetwork::SetMode(AdsTestMode::Normal);
    AdNetworks::Reset();
    ScriptCommands::Clear();
    StateDump::Clear();
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Instance().Step(Frame);
  }
  // Frames until `seconds` of frame time have passed (the first frame past it included).
  static void Seconds(float seconds) { Frames(static_cast<int>(seconds / Frame + 0.5f)); }

  void Show() {
    overlay->Show(Callback<>(this, [this] { heard.push_back("continue"); }),
                  Callback<>(&heard, [this] { heard.push_back("failed"); }));
  }
  LoadingVideo& View() { return *overlay->LoadingVideoScript; }
  // Reports the first active message in this order, or "none" when all three are hidden.
  std::string Message() {
    if (View().messageLoadingVideo->ActiveSelf()) return "loading";
    if (View().messageLoadingVideoFailed->ActiveSelf()) return "failed";
    if (View().messageLCheckNetwork->ActiveSelf()) return "check network";
    return "none";
  }

  bool online = true;
  ControlLoadingVideo* overlay = nullptr;
  AdsGameManager* ads = nullptr;
  std::vector<std::string> heard;
};

TEST_F(LoadingScreenTest, NoConnectionAsksToCheckTheNetworkThenFails) {
  online = false;
  Show();
  EXPECT_TRUE(overlay->IsShowing());
  EXPECT_EQ(Message(), "check network");
  // 1.9 seconds are 114 frames, short of the two-second limit; the 12 frames added below bring the
  // total to 126, just past it.
  Seconds(1.9f);
  EXPECT_TRUE(heard.empty());
  Seconds(0.2f);
  EXPECT_EQ(heard, std::vector<std::string>{"failed"});
  EXPECT_FALSE(overlay->IsShowing());
}

TEST_F(LoadingScreenTest, TapOnTheCheckNetworkMessageFailsAtOnceAndStopsTheTimer) {
  online = false;
  Show();
  Seconds(0.5f);
  View().TapHide();
  EXPECT_EQ(heard, std::vector<std::string>{"failed"});
  // Runs well beyond the two-second limit, so a timer left running after the tap would add a
  // second "failed".
  Seconds(3);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(LoadingScreenTest, VideoArrivingInTimeClosesAfterExactlyTheWait) {
  Show();
  EXPECT_EQ(Message(), "loading");
  Seconds(1);
  BuiltInAdNetwork::SetMode(AdsTestMode::Ready);  // a video arrives while waiting
  View().TapHide();                               // taps during the loading message do nothing
  // The total is now 2.9 of 3 seconds. The video has been ready since second 1, yet the overlay
  // keeps to its full wait; the next 0.2 seconds cross the limit.
  Seconds(1.9f);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(overlay->IsShowing());
  Seconds(0.2f);
  EXPECT_EQ(heard, std::vector<std::string>{"continue"});
  EXPECT_FALSE(overlay->IsShowing());
}

TEST_F(LoadingScreenTest, NoVideoShowsTheFailedMessageThenFailsOrOnTap) {
  // The first round lets the failed message run out after its four seconds, and the second taps it
  // away.
  for (bool tap : {false, true}) {
    heard.clear();
    Show();
    Seconds(3.05f);
    EXPECT_EQ(Message(), "failed");
    EXPECT_TRUE(heard.empty());
    if (tap) {
      View().TapHide();
      EXPECT_EQ(heard, std::vector<std::string>{"failed"});
    }
    // In the tapped round this passes the point where the timer would have fired, so the failure
    // must still have been heard just once.
    Seconds(4.1f);
    EXPECT_EQ(heard, std::vector<std::string>{"failed"}) << (tap ? "tapped" : "timed");
  }
}

TEST_F(LoadingScreenTest, FailureThatAsksAgainGetsAWaitOfItsOwn) {
  online = false;
  int failures = 0;
  // A std::function is needed because the lambda calls itself by name. The retry calls Show from
  // inside the failure callback, so the overlay must have finished closing the first wait before
  // it runs that callback, or the new wait would be closed with the old one.
  std::function<void()> ask = [&] {
    overlay->Show({}, Callback<>(&failures, [&] {
                    if (++failures == 1) ask();  // the caller tries once more at once
                  }));
  };
  ask();
  Seconds(2.1f);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(overlay->IsShowing());
  Seconds(2.1f);  // the second wait still ends by its timer
  EXPECT_EQ(failures, 2);
  EXPECT_FALSE(overlay->IsShowing());
}

TEST_F(LoadingScreenTest, HideOnAHiddenOverlayRunsNothing) {
  int runs = 0;
  overlay->Hide(Callback<>(&runs, [&runs] { runs++; }));
  // The callback is dropped and not run at once, so a caller can't count on Hide to call back when
  // nothing was showing.
  EXPECT_EQ(runs, 0);
}

TEST_F(LoadingScreenTest, StartUpSceneLoadsTheGameSceneAfterTwoSeconds) {
  int built = 0;
  SceneManager::Register("GameScene", [&built] { built++; });
  SceneManager::Register("Start", [] { GameObject::Create("Loading")->AddComponent<LoadingObject>(); });
  SceneManager::LoadScene("Start");
  // Stops at 114 frames, six short of two seconds, to show that the game scene is not built early.
  Seconds(1.9f);
  EXPECT_EQ(built, 0);
  Seconds(0.2f);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
}
}  // namespace
