#include <gtest/gtest.h>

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
    MainThreadQueue::Drain();
    ScriptCommands::Clear();
    StateDump::Clear();
  }
  static void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5f); ++i) Engine::Instance().Step(Frame);
  }
};

TEST_F(RewardedVideoOverlayTest, CloseButtonAppearsLaterAndClosingEarlyIsASkip) {
  RewardedVideoOverlay* overlay = RewardedVideoOverlay::Create();
  EXPECT_EQ(VideoPlayer::Current(), overlay);
  std::vector<bool> results;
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
  network.WaitForLoads();
  Engine::Instance().Step(Frame);
  ASSERT_TRUE(network.IsReady());
  std::vector<std::string> heard;
  network.Show({[&] { heard.push_back("rewarded"); }, [&] { heard.push_back("skipped"); },
                [&] { heard.push_back("failed"); }, [&] { heard.push_back("closed"); }});
  EXPECT_TRUE(overlay->IsPlaying());
  Seconds(2.2f);
  EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(RewardedVideoOverlayTest, StartSceneBuildsTheServicesThatOutliveIt) {
  AnalyticsBackend::SetInstance(std::make_unique<AnalyticsBackend>(AnalyticsSettings{}));
  NotificationScheduler::SetInstance(
      std::make_unique<NotificationScheduler>("", std::make_unique<RecordingNotificationSink>()));
  Utillib::SetReachability([] { return false; });
  bool gameBuilt = false;
  SceneManager::Register("GameScene", [&gameBuilt] { gameBuilt = true; });
  StartScene::Register();
  SceneManager::LoadScene(StartScene::Name);
  Seconds(2.1f);
  EXPECT_TRUE(gameBuilt);
  EXPECT_NE(SoundManager::instance, nullptr);
  EXPECT_NE(AnalyticsService::instance, nullptr);
  EXPECT_NE(AdsGameManager::Instance, nullptr);
  EXPECT_NE(ControlLoadingVideo::Instance, nullptr);
  EXPECT_NE(LocalNotificationController::instance, nullptr);
  EXPECT_NE(VideoPlayer::Current(), nullptr);
  EXPECT_EQ(GameObject::FindAnywhere("LoadingScreen"), nullptr);
  EXPECT_NE(NotificationScheduler::Instance().Find(LocalNotificationController::DailyNotificationId), nullptr);
  Utillib::SetReachability(nullptr);
  Engine::Instance().Reset();
  NotificationScheduler::SetInstance(nullptr);
  AnalyticsBackend::SetInstance(nullptr);
}
}  // namespace
