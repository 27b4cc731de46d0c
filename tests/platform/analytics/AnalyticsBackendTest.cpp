/*
 * Checks where logged events go: to a file as JSON lines, to an upload URL, to both or to neither,
 * as the settings say. A manual clock makes event times and the session timeout exact, and a
 * loopback server takes the uploads. Uploading goes on behind LogEvent, so a test waits for it or
 * destroys the backend before it looks at the server. The dependency check answers through
 * MainThreadQueue and needs a drain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsBackend.h"
#include "platform/remote/LoopbackServer.h"
#include "platform/scene/MainThreadQueue.h"
#include "platform/time/Clock.h"

namespace {
class AnalyticsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    directory = std::filesystem::temp_directory_path() / ("oxygrove-analytics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    file = (directory / "analytics.jsonl").string();
    std::filesystem::remove(file);
    auto manual = std::make_unique<ManualClock>(DateTime::FromCivil(2026, 12, 22, 12, 0));
    clock = manual.get();
    Clock::SetInstance(std::move(manual));
  }
  void TearDown() override {
    Clock::SetInstance(nullptr);
    std::filesystem::remove_all(directory);
  }

  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    // Each line must be complete JSON by itself; a torn or merged line makes parse throw, which
    // fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::filesystem::path directory;
  std::string file;
  // Clock owns the object, so this pointer is good only until TearDown replaces the instance.
  ManualClock* clock = nullptr;
};

TEST_F(AnalyticsBackendTest, EventsAreAppendedAsJsonLines) {
  AnalyticsSettings settings;
  settings.filePath = file;
  {
    AnalyticsBackend backend(settings);
    backend.LogEvent("UNLOCK_LEVEL_0002");
    clock->Advance(5);
    backend.LogEvent("BOOSTER_RAIN");
    // With collection off the event reaches neither the sent names nor the file, so the file ends
    // with three lines: two from this run and one from the next.
    backend.SetCollectionEnabled(false);
    backend.LogEvent("DROPPED");
    EXPECT_EQ(backend.SentNames(), (std::vector<std::string>{"UNLOCK_LEVEL_0002", "BOOSTER_RAIN"}));
  }
  // Opens the same file again after the first backend is gone; it must append, not start the file
  // anew.
  AnalyticsBackend nextRun(settings);
  nextRun.LogEvent("OPEN_BOARD_0001");

  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "UNLOCK_LEVEL_0002");
  EXPECT_EQ(lines[0]["time"], "2026-12-22T12:00:00Z");
  EXPECT_EQ(lines[1]["time"], "2026-12-22T12:00:05Z");
  EXPECT_EQ(lines[0]["session"], lines[1]["session"]);
  EXPECT_NE(lines[1]["session"], lines[2]["session"]);  // a new run is a new session
}

TEST_F(AnalyticsBackendTest, ReturnAfterTheSessionTimeoutStartsANewSession) {
  AnalyticsBackend backend(AnalyticsSettings{});
  backend.SetSessionTimeout(1800);
  std::string first = backend.SessionId();
  backend.OnBackground();
  // One second short of the 1800 keeps the session, while exactly 1800 below starts a new one: the
  // limit itself already counts as expired.
  clock->Advance(1799);
  backend.OnForeground();
  EXPECT_EQ(backend.SessionId(), first);
  backend.OnBackground();
  clock->Advance(1800);
  backend.OnForeground();
  EXPECT_NE(backend.SessionId(), first);
}

TEST_F(AnalyticsBackendTest, DependencyCheckReportsAnUnwritableFile) {
  struct Case {
    std::string path;
    AnalyticsDependencyStatus expected;
  };
  // An empty path means no file is wanted and still counts as available; a path inside a folder
  // that does not exist is reported as a permission problem.
  const Case cases[] = {
      {file, AnalyticsDependencyStatus::Available},
      {"", AnalyticsDependencyStatus::Available},
      {(directory / "missing-folder" / "analytics.jsonl").string(), AnalyticsDependencyStatus::UnavailablePermission},
  };
  for (const Case& c : cases) {
    AnalyticsSettings settings;
    settings.filePath = c.path;
    AnalyticsBackend backend(settings);
    std::optional<AnalyticsDependencyStatus> status;
    backend.CheckDependencies([&](AnalyticsDependencyStatus s) { status = s; });
    EXPECT_FALSE(status.has_value());  // answered later, in the frame loop
    MainThreadQueue::Drain();
    EXPECT_EQ(status, c.expected) << c.path;
  }
}

TEST_F(AnalyticsBackendTest, EventsArePostedToTheUploadUrl) {
  LoopbackServer server;
  server.Route("/collect", [](const LoopbackRequest&) { return LoopbackResponse{204}; });
  server.Start();
  AnalyticsSettings settings;
  settings.uploadUrl = server.Url("/collect");
  settings.allowHttp = true;
  AnalyticsBackend backend(settings);
  backend.LogEvent("SELLTREE_Oak");
  backend.LogEvent("WATCH_VIDEO_SELLTREE");
  backend.WaitForUploads();
  // The checks by index also hold the backend to sending events in the order they were logged.
  auto received = server.Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(nlohmann::json::parse(received[0].body)["name"], "SELLTREE_Oak");
  EXPECT_EQ(nlohmann::json::parse(received[1].body)["name"], "WATCH_VIDEO_SELLTREE");
  EXPECT_EQ(backend.FailedUploads(), 0);
}

TEST_F(AnalyticsBackendTest, StoppingDropsWaitingUploadsButKeepsTheFile) {
  LoopbackServer server;
  server.Route("/slow", [](const LoopbackRequest&) { return LoopbackResponse{204, "", "text/plain", "", 300}; });
  server.Start();
  AnalyticsSettings settings;
  settings.filePath = file;
  settings.uploadUrl = server.Url("/slow");
  settings.allowHttp = true;
  {
    // Four events are logged faster than the slow route can answer. Destroying the backend gives
    // up those still waiting, so the server sees one at most, yet all four lines are in the file
    // because writing does not depend on the upload.
    AnalyticsBackend backend(settings);
    for (const char* name : {"A", "B", "C", "D"}) backend.LogEvent(name);
  }
  EXPECT_LE(server.Received().size(), 1u);
  EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(AnalyticsBackendTest, PlainHttpUploadIsRefusedUnlessAllowed) {
  LoopbackServer server;
  server.Route("/collect", [](const LoopbackRequest&) { return LoopbackResponse{204}; });
  server.Start();
  AnalyticsSettings settings;
  settings.filePath = file;
  // allowHttp keeps its default here; that alone must stop the event from leaving for this plain
  // http address.
  settings.uploadUrl = server.Url("/collect");
  {
    AnalyticsBackend backend(settings);
    backend.LogEvent("TAP");
    backend.WaitForUploads();
  }
  EXPECT_TRUE(server.Received().empty());
  EXPECT_EQ(Lines().size(), 1u);  // still written locally
}
}  // namespace
