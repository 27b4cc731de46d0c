/*
 * These tests check how event names are formatted, then run the analytics service against a
 * loopback HTTP server to see what it logs, fetches and applies. The fixture installs process-wide
 * replacements for preferences, clock, reachability and analytics backend, and the server answers
 * with the text held in document. A test picks a route with UseRemote, creates the service with
 * MakeService and then calls Settle, which steps frames until the dependency check and the fetch
 * have finished. Results are read from the current configuration, the captured log, the backend's
 * sent names and the state dump.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameConfigManager.h"
#include "core/LogCapture.h"
#include "platform/analytics/AnalyticsBackend.h"
#include "platform/automation/StateDump.h"
#include "platform/device/NetworkReachability.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/remote/LoopbackServer.h"
#include "platform/remote/RemoteConfigClient.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "services/AnalyticsEventName.h"
#include "services/AnalyticsService.h"
#include "services/FetchData.h"

TEST(AnalyticsEventNameTest, PlaceholdersAreFilledAsTheNamesPromise) {
  using N = AnalyticsEventName;
  // Numbers are padded to four digits but not cut, so 7 gives 0007 and 12345 stays whole. Board
  // indexes count from zero and are reported from one, so 0 gives 0001. Spaces, hyphens and dots
  // in free text become underscores, as "Oak-tree No.1" shows.
  const std::pair<std::string, std::string> cases[] = {
      {N::UnlockLevel(7), "UNLOCK_LEVEL_0007"},
      {N::UnlockLevel(12345), "UNLOCK_LEVEL_12345"},
      {N::OpenBoard(0), "OPEN_BOARD_0001"},
      {N::Plant(3, "Oak-tree No.1"), "NORMAL_PLANT_S3_Oak_tree_No_1"},
      {N::UpdateBooster(N::BOOSTER_CODE_RAIN), "UPDATE_BOOSTER_BOOSTER_RAIN"},
      {N::UpdateBoosters(N::BOOSTER_CODE_RAIN, 5), "UPDATE_BOOSTER_BOOSTER_RAIN_5"},
      {N::UpdateBooster(""), "UPDATE_BOOSTER_"},
      {N::UpdateArtifacts(N::ARTIFACT_CODE_REDUCE_TREE, 12), "UPDATE_ARTIFACT_REDUCE_TREE_12"},
      {N::SellTree("Silver birch"), "SELLTREE_Silver_birch"},
      {N::Format(N::BIRD_WATCH_VIDEO_Xn, "2"), "BIRD_WATCH_VIDEO_X2"},
  };
  for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
}

namespace {
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Instance().Reset();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    // Time stands still at noon unless a test moves it, which is why the log lines below can be
    // compared with exact timestamps.
    Clock::SetInstance(std::make_unique<ManualClock>(DateTime::FromCivil(2026, 12, 22, 12, 0)));
    NetworkReachability::SetOverride(true);
    AnalyticsBackend::SetInstance(std::make_unique<AnalyticsBackend>(AnalyticsSettings{}));
    // The handler reads document when a request arrives, so a test can change the text after SetUp
    // and before its fetch.
    server.Route("/config", [this](const LoopbackRequest&) { return LoopbackResponse{200, document}; });
    server.Start();
    config = GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
  }
  void TearDown() override {
    // The scene is cleared first, while the client, backend and clock its components use are still
    // installed. The server stops last, after the client that talks to it has been dropped.
    Engine::Instance().Reset();
    RemoteConfigClient::SetInstance(nullptr);
    AnalyticsBackend::SetInstance(nullptr);
    NetworkReachability::SetOverride(std::nullopt);
    Clock::SetInstance(nullptr);
    StateDump::Clear();
    server.Stop();
  }

  // Installs a fresh client, and has to run before the service starts its fetch. Plain HTTP must
  // be allowed because the loopback server is the source.
  void UseRemote(const std::string& path) {
    RemoteConfigSettings settings;
    settings.url = server.Url(path);
    settings.allowHttp = true;
    settings.timeoutMilliseconds = 2000;
    RemoteConfigClient::SetInstance(std::make_unique<RemoteConfigClient>(settings));
  }

  // Runs frames until the fetch in flight has come back.
  static void Settle() {
    // Start, the dependency check and the fetch need separate frames, so stepping and waiting are
    // repeated. The wait lets background work finish, and the step after it delivers the result on
    // the main thread; hence the extra step after the loop.
    for (int i = 0; i < 3; ++i) {
      Engine::Instance().Step(1.0f / 60);
      if (RemoteConfigClient::Instance()) RemoteConfigClient::Instance()->WaitForWorkers();
    }
    Engine::Instance().Step(1.0f / 60);
  }

  AnalyticsService* MakeService() { return GameObject::Create("Analytics")->AddComponent<AnalyticsService>(); }

  LoopbackServer server;
  // The value of game_config is itself JSON held in a string, so it is parsed twice: first the
  // outer document, then the text inside it. The 9 differs from the shipped levelAds of 4, which
  // makes an applied document visible.
  std::string document =
      R"({"game_config": "{\"levelAds\": 9, \"dayToSendNotification\": 2, \"dailyNotiValidTime\": \"10:00:00-20:00:00\"}"})";
  GameConfigManager* config = nullptr;
};

TEST_F(AnalyticsServiceTest, EventsBeforeTheDependencyCheckAreDropped) {
  UseRemote("/config");
  AnalyticsService* service = MakeService();
  service->SendLogEvent("EARLY");      // before Start
  Engine::Instance().Step(1.0f / 60);  // Start asks for the check; the answer comes in a later frame
  service->SendLogEvent("STILL_EARLY");
  Settle();
  ASSERT_TRUE(service->IsReady());
  service->SendLogEvent(AnalyticsEventName::UnlockLevel(2));
  // Exact equality shows that the two early events were dropped and not queued for sending once
  // the service became ready.
  EXPECT_EQ(AnalyticsBackend::Instance().SentNames(), std::vector<std::string>{"UNLOCK_LEVEL_0002"});
  EXPECT_EQ(StateDump::Build()["events"], nlohmann::json({"UNLOCK_LEVEL_0002"}));
}

TEST_F(AnalyticsServiceTest, CompletedFetchAppliesTheDocumentBeforeTheSuccessLine) {
  UseRemote("/config");
  LogCapture log;
  MakeService();
  Settle();
  EXPECT_EQ(GameConfigManager::Current().levelAds, 9);
  EXPECT_EQ(GameConfigManager::Current().dayToSendNotification, 2);
  EXPECT_EQ(GameConfigManager::Current().dailyNotiValidTime, "10:00:00-20:00:00");
  auto& lines = log.Lines();
  auto fetching = std::find(lines.begin(), lines.end(), "Fetching data...");
  auto ready = std::find(lines.begin(), lines.end(), "RemoteConfig configured and ready!");
  auto get = std::find(lines.begin(), lines.end(), "\n===============Get Remote Config Value===============\n");
  auto end = std::find(lines.begin(), lines.end(), "\n===============END===============\n");
  auto loaded = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("Remote data loaded and ready (last fetch time 2026-12-22T12:00:00).");
  });
  // A line that was not found yields lines.end(). With loaded known to be found, the chain get <
  // end < loaded also proves that the other two were logged.
  ASSERT_NE(loaded, lines.end());
  EXPECT_LT(fetching, ready);
  EXPECT_LT(get, end);
  EXPECT_LT(end, loaded);
}

TEST_F(AnalyticsServiceTest, ADocumentFetchedBeforeTheGameSceneIsAppliedWhenItsConfigurationLoads) {
  // The fetch starts with the loading screen; the configuration manager comes with the game scene.
  GameObject::DestroyImmediate(&config->Owner());
  config = nullptr;
  UseRemote("/config");
  MakeService();
  Settle();
  EXPECT_EQ(GameConfigManager::Current().levelAds, 4);  // the shipped value meanwhile

  config = GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
  // A single frame is enough, since the values were already fetched and the new manager only has
  // to pick them up.
  Engine::Instance().Step(1.0f / 60);
  EXPECT_EQ(GameConfigManager::Current().levelAds, 9);
  EXPECT_EQ(GameConfigManager::Current().dayToSendNotification, 2);
}

TEST_F(AnalyticsServiceTest, FailedFetchesLeaveTheConfigurationAsItWas) {
  struct Case {
    const char* path;
    std::string body;
    const char* line;
  };
  // The three cases fail at different depths. The first body is not JSON, so the fetch itself
  // fails. The second is valid outside but broken inside game_config, so the fetch succeeds and
  // only the applying is refused. The third asks for a path with no route.
  const Case cases[] = {
      {"/config", "<html>garbage", "Fetch failed for unknown reason"},
      {"/config", R"({"game_config": "{not json"})", "Remote data loaded and ready"},
      {"/missing", "", "Fetch failed for unknown reason"},
  };
  for (const Case& c : cases) {
    document = c.body;
    UseRemote(c.path);
    LogCapture log;
    config->gameconfig.levelAds = 4;
    AnalyticsService* service = MakeService();
    Settle();
    EXPECT_EQ(GameConfigManager::Current().levelAds, 4) << c.body;
    EXPECT_TRUE(log.Contains(c.line)) << c.body;
    // Removes this round's service so that the next case starts with one of its own.
    GameObject::DestroyImmediate(&service->Owner());
  }
}

TEST_F(AnalyticsServiceTest, FetchButtonWithinTheIntervalIsThrottledAndReappliesActiveValues) {
  UseRemote("/config");
  AnalyticsService* service = MakeService();
  Settle();
  // A value found in neither the shipped configuration nor the document, so reading 9 later proves
  // that the active values were written again.
  config->gameconfig.levelAds = 1;
  LogCapture log;
  GameObject::Create("FetchButton")->AddComponent<FetchData>()->OnClick();
  Settle();
  EXPECT_TRUE(log.Contains("Fetch encountered an error."));
  // The clock has not moved since the first fetch at 12:00:00, so the second falls inside the
  // interval of one minute, which ends at 12:01:00.
  EXPECT_TRUE(log.Contains("Fetch throttled until 2026-12-22T12:01:00"));
  EXPECT_EQ(GameConfigManager::Current().levelAds, 9);  // the values activated earlier, again
  (void)service;
}

TEST_F(AnalyticsServiceTest, FailedDependencyCheckKeepsAnalyticsOffAndFetchesNothing) {
  AnalyticsSettings settings;
  // The folder does not exist, so the backend cannot open its file and the dependency check fails.
  // The backend has to be replaced before the service is created.
  settings.filePath = "/nonexistent-folder/analytics.jsonl";
  AnalyticsBackend::SetInstance(std::make_unique<AnalyticsBackend>(settings));
  UseRemote("/config");
  LogCapture log;
  AnalyticsService* service = MakeService();
  Settle();
  EXPECT_FALSE(service->IsReady());
  service->SendLogEvent("LOST");
  EXPECT_TRUE(AnalyticsBackend::Instance().SentNames().empty());
  // The fetch waits for a successful check, so not even one request may reach the server.
  EXPECT_TRUE(server.Received().empty());
  EXPECT_TRUE(log.Contains("UnavailablePermission"));
}
}  // namespace
