/*
 * These tests follow a rewarded video from the request to the payment, and check that the start
 * scene builds the services that live on after it. The overlay registers itself as the current
 * video player, an ad network plays through it, and the result comes back by callback while the
 * engine is stepped. The last test joins all of this with the waiting overlay and a caller that
 * pays in its own update. Ad networks, reachability and service instances are process-wide, so
 * they are put back at the end.
 */
#include <gtest/gtest.h>

#include "core/GameConfigManager.h"
#include "core/Utillib.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/BuiltInAdNetwork.h"
#include "platform/ads/VideoPlayer.h"
#include "platform/analytics/AnalyticsBackend.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/notifications/NotificationScheduler.h"
#include "platform/notifications/RecordingNotificationSink.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MainThreadQueue.h"
#include "platform/scene/SceneManager.h"
#include "services/AdsGameManager.h"
#include "services/AnalyticsService.h"
#include "services/ControlLoadingVideo.h"
#include "services/LocalNotificationController.h"
#include "services/RewardedVideoOverlay.h"
#include "services/SoundManager.h"
#include "services/StartScene.h"

namespace {
constexpr float Frame = 1.0f / 60;

class RewardedVideoOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Instance().Reset();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
  }
  void TearDown() override {
    Engine::Instance().Reset();
    AdNetworks::Reset();
    // Emptied after the networks are gone, so that nothing they queued is delivered during the
    // next test.
    MainThreadQueue::Drain();
    ScriptCommands::Clear();
    StateDump::Clear();
  }
  static void Seconds(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame; without it, floating-point error
    // could lose one.
    for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5f); ++i) Engine::Instance().Step(Frame);
  }
};

TEST_F(RewardedVideoOverlayTest, CloseButtonAppearsLaterAndClosingEarlyIsASkip) {
  RewardedVideoOverlay* overlay = RewardedVideoOverlay::Create();
  EXPECT_EQ(VideoPlayer::Current(), overlay);
  std::vector<bool> results;
  // The video is far longer than the time until the close button shows, so OnClose surely comes
  // before the end and must report false.
  overlay->Play("Oxygrove Ads", 15, [&](bool watched) { results.push_back(watched); });
  Engine::Instance().Step(Frame);
  EXPECT_TRUE(overlay->videoPanel->ActiveSelf());
  EXPECT_FALSE(overlay->closeButton->ActiveSelf());
  Seconds(5.1f);
  EXPECT_TRUE(overlay->closeButton->ActiveSelf());
  overlay->OnClose();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(overlay->videoPanel->ActiveSelf());

  overlay->Play("Oxygrove Ads", 3, [&](bool watched) { results.push_back(watched); });
  // This video is shorter than the delay of the close button and ends by itself, which reports
  // true. The earlier result stays a single false, so each play reports once.
  Seconds(3.1f);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_FALSE(overlay->IsPlaying());
}

TEST_F(RewardedVideoOverlayTest, BuiltInNetworkPlaysThroughTheOverlay) {
  RewardedVideoOverlay* overlay = RewardedVideoOverlay::Create();
  BuiltInAdSettings settings;
  settings.loadDelaySeconds = 0;
  settings.videoSeconds = 2;
  BuiltInAdNetwork network(settings);
  network.Load("unit", nullptr);
  // The load finishes in the background, and its result takes effect in the next frame, so both
  // the wait and the step are needed before IsReady holds.
  network.WaitForLoads();
  Engine::Instance().Step(Frame);
  ASSERT_TRUE(network.IsReady());
  std::vector<std::string> heard;
  network.Show({[&] { heard.push_back("rewarded"); }, [&] { heard.push_back("skipped"); },
                [&] { heard.push_back("failed"); }, [&] { heard.push_back("closed"); }});
  EXPECT_TRUE(overlay->IsPlaying());
  Seconds(2.2f);
  // The reward is reported before the close, and neither skipped nor failed is heard when the
  // video runs to its end.
  EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(RewardedVideoOverlayTest, StartSceneBuildsTheServicesThatOutliveIt) {
  // Backend and scheduler must be installed before the scene loads, since the services created
  // there use them from their first frames.
  AnalyticsBackend::SetInstance(std::make_unique<AnalyticsBackend>(AnalyticsSettings{}));
  NotificationScheduler::SetInstance(
      std::make_unique<NotificationScheduler>("", std::make_unique<RecordingNotificationSink>()));
  Utillib::SetReachability([] { return false; });
  bool gameBuilt = false;
  SceneManager::Register("GameScene", [&gameBuilt] { gameBuilt = true; });
  StartScene::Register();
  std::vector<std::string> order;
  // Records whether the sound manager exists when the step runs, which gives the order of start
  // steps and services.
  StartScene::AddStartStep([&order] { order.push_back(SoundManager::instance ? "after" : "before"); });
  SceneManager::LoadScene(StartScene::Name);
  // The configuration is loaded before the reminders first plan with it.
  EXPECT_NE(GameConfigManager::Instance, nullptr);
  // Just over the two seconds the loading screen waits before it loads the game scene.
  Seconds(2.1f);
  EXPECT_TRUE(gameBuilt);
  EXPECT_EQ(order, std::vector<std::string>{"before"});  // start steps run before the services
  // The registered step holds a reference to the local order, so it must be gone before this test
  // returns.
  StartScene::ClearStartSteps();
  EXPECT_NE(SoundManager::instance, nullptr);
  EXPECT_NE(AnalyticsService::instance, nullptr);
  EXPECT_NE(AdsGameManager::Instance, nullptr);
  EXPECT_NE(ControlLoadingVideo::Instance, nullptr);
  EXPECT_NE(LocalNotificationController::instance, nullptr);
  EXPECT_NE(VideoPlayer::Current(), nullptr);
  // The loading screen went away with its scene, while the services checked above survived the
  // change to the game scene.
  EXPECT_EQ(GameObject::FindAnywhere("LoadingScreen"), nullptr);
  EXPECT_NE(NotificationScheduler::Instance().Find(LocalNotificationController::DailyNotificationId), nullptr);
  Utillib::SetReachability(nullptr);
  // The services are destroyed before the scheduler and backend they use are taken away.
  Engine::Instance().Reset();
  NotificationScheduler::SetInstance(nullptr);
  AnalyticsBackend::SetInstance(nullptr);
}
}  // namespace

namespace {
// The waiting path as the reward popups use it: block the button, wait behind the overlay for a
// video, show it, and pay in the caller's own frame once the completion flag is set.
class VideoCaller {
 public:
  bool blocked = false;
  // Set by the ad callback and consumed by Update, so the payment happens in the caller's frame
  // and not inside the callback.
  bool videoCompleted = false;
  int paid = 0;

  void OnVideoButton() {
    if (blocked) return;
    blocked = true;
    // The first callback runs when the wait ends with a video, the second when it fails. Both
    // paths have to release the button in the end, or it would stay blocked for good.
    AdsGameManager::Instance->CheckReloadVideo(Callback<>(this, [this] { CheckComplete(); }),
                                               Callback<>(this, [this] { blocked = false; }));
  }
  void Update() {
    if (!videoCompleted) return;
    // Cleared before paying, so one completed video can't be paid again in the next frame.
    videoCompleted = false;
    paid++;
    blocked = false;
  }

 private:
  void CheckComplete() {
    // Readiness is checked again because time has passed since the wait was requested; with no
    // video the button is released and nothing is shown.
    if (!AdsGameManager::Instance->IsVideoReady()) {
      blocked = false;
      return;
    }
    AdsGameManager::Instance->ShowVideo(Callback<bool>(this,
                                                       [this](bool rewarded) {
                                                         // After a reward the button stays blocked until
                                                         // Update has paid; a skipped video releases it at
                                                         // once.
                                                         if (rewarded) videoCompleted = true;
                                                         else blocked = false;
                                                       }),
                                        Callback<>(this, [this] { blocked = false; }));
  }
};

TEST_F(RewardedVideoOverlayTest, WaitingForAVideoThenWatchingItPaysOnce) {
  Utillib::SetReachability([] { return true; });
  BuiltInAdSettings quick;
  quick.loadDelaySeconds = 0;
  quick.videoSeconds = 3;
  AdNetworks::SetPrimary(std::make_unique<BuiltInAdNetwork>(quick));
  BuiltInAdSettings never = quick;
  // The secondary network never gets a video, and its retry lies beyond the six seconds run below,
  // so the one that plays comes from the primary.
  never.fillRate = 0;
  never.autoLoad = true;
  never.retrySeconds = 60;
  AdNetworks::SetSecondary(std::make_unique<BuiltInAdNetwork>(never));
  ControlLoadingVideo* waiting = ControlLoadingVideo::Create();
  waiting->timeShowLoading = 2;
  RewardedVideoOverlay* video = RewardedVideoOverlay::Create();
  GameObject::Create("AdsGameManager")->AddComponent<AdsGameManager>();
  Engine::Instance().Step(Frame);

  VideoCaller caller;
  caller.OnVideoButton();  // before the first load: no video yet
  EXPECT_TRUE(waiting->IsShowing());
  caller.OnVideoButton();  // blocked meanwhile
  // Six seconds cover the two-second wait and the three-second video, with about one second to
  // spare.
  for (int frame = 0; frame < 60 * 6; ++frame) {
    // The cast holds because this test installed a BuiltInAdNetwork as primary. Waiting before
    // each step makes a finished load visible in that frame, whatever the speed of the machine.
    static_cast<BuiltInAdNetwork&>(AdNetworks::Primary()).WaitForLoads();
    Engine::Instance().Step(Frame);
    caller.Update();
  }
  EXPECT_FALSE(waiting->IsShowing());
  EXPECT_FALSE(video->IsPlaying());
  EXPECT_EQ(caller.paid, 1);
  EXPECT_FALSE(caller.blocked);
  Utillib::SetReachability(nullptr);
}
}  // namespace
