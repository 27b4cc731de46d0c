/*
 * Runs RemoteConfigClient against a local HTTP server and checks its fetch outcomes, throttling,
 * activation and cancellation. A fetch works in the background and delivers its completion through
 * the main-thread queue, so FetchNow waits for the workers and then drains that queue to get a
 * plain return value. Fetched values stay aside until Activate makes them readable. The throttle
 * follows the manual clock, while the server's delay and the client's timeout pass in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/device/NetworkReachability.h"
#include "platform/remote/LoopbackServer.h"
#include "platform/remote/RemoteConfigClient.h"
#include "platform/scene/MainThreadQueue.h"
#include "platform/time/Clock.h"

namespace {
using Outcome = RemoteConfigClient::Outcome;
using Status = RemoteConfigClient::LastFetchStatus;
using Reason = RemoteConfigClient::FailureReason;

class RemoteConfigClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto manual = std::make_unique<ManualClock>(DateTime::FromCivil(2026, 12, 22, 12, 0));
    // Clock takes ownership, so this pointer serves for moving time until TearDown clears the
    // instance.
    clock = manual.get();
    Clock::SetInstance(std::move(manual));
    // Keeps the results independent of whether the machine running the tests is online.
    NetworkReachability::SetOverride(true);
    server.Route("/doc", [](const LoopbackRequest&) {
      return LoopbackResponse{200, R"({"GameConfig": {"levelAds": 7}, "title": "spring"})"};
    });
    // The body is valid JSON, so the status alone has to fail the fetch.
    server.Route("/error", [](const LoopbackRequest&) { return LoopbackResponse{500, "{}"}; });
    server.Route("/garbage", [](const LoopbackRequest&) {
      return LoopbackResponse{200, "<html>not json", "text/html"};
    });
    // Valid JSON again, but the root is an array instead of an object.
    server.Route("/array", [](const LoopbackRequest&) { return LoopbackResponse{200, "[1,2]"}; });
    // The body is 6 + 4096 + 2 = 4104 bytes, well over the 1024 that Client allows.
    server.Route("/big", [](const LoopbackRequest&) {
      return LoopbackResponse{200, "{\"a\":\"" + std::string(4096, 'x') + "\"}"};
    });
    // Waits 2500 ms against a client timeout of 1500 ms; the answer itself would have been
    // acceptable.
    server.Route("/slow", [](const LoopbackRequest&) {
      return LoopbackResponse{200, "{}", "application/json", "", 2500};
    });
    // The redirect leads from HTTP to a local file, and the fetch must fail instead of following
    // it.
    server.Route("/redirect-file", [](const LoopbackRequest&) {
      return LoopbackResponse{302, "", "text/plain", "file:///etc/hostname"};
    });
    server.Start();
  }
  void TearDown() override {
    server.Stop();
    NetworkReachability::SetOverride(std::nullopt);
    Clock::SetInstance(nullptr);
    // Runs whatever is still queued here, so that it cannot run during the next test.
    MainThreadQueue::Drain();
  }

  std::unique_ptr<RemoteConfigClient> Client(const std::string& url, bool allowHttp = true) {
    RemoteConfigSettings settings;
    settings.url = url;
    settings.allowHttp = allowHttp;
    settings.maxBytes = 1024;
    settings.timeoutMilliseconds = 1500;
    settings.minimumFetchIntervalSeconds = 60;
    return std::make_unique<RemoteConfigClient>(settings);
  }

  static Outcome FetchNow(RemoteConfigClient& client) {
    std::optional<Outcome> outcome;
    client.Fetch(0, [&](Outcome o) { outcome = o; });
    // The order matters: draining before the workers finish could find the queue still empty and
    // leave outcome unset.
    client.WaitForWorkers();
    MainThreadQueue::Drain();
    EXPECT_TRUE(outcome.has_value());
    // A completion that never came has already failed the expectation; the fallback merely avoids
    // reading an empty optional.
    return outcome.value_or(Outcome::Cancelled);
  }

  LoopbackServer server;
  ManualClock* clock = nullptr;
};

TEST_F(RemoteConfigClientTest, FetchOutcomesAgainstTheServer) {
  struct Case {
    const char* path;
    Outcome outcome;
    Status status;
    Reason reason;
  };
  const Case cases[] = {
      {"/doc", Outcome::Completed, Status::Success, Reason::None},
      {"/error", Outcome::Faulted, Status::Failure, Reason::Error},
      {"/garbage", Outcome::Faulted, Status::Failure, Reason::Error},
      {"/array", Outcome::Faulted, Status::Failure, Reason::Error},
      {"/big", Outcome::Faulted, Status::Failure, Reason::Error},
      {"/slow", Outcome::Faulted, Status::Failure, Reason::Error},
      {"/missing", Outcome::Faulted, Status::Failure, Reason::Error},
      {"/redirect-file", Outcome::Faulted, Status::Failure, Reason::Error},
  };
  // The clock stands still here, so each path gets a fresh client; one client would be throttled
  // after the successful first case.
  for (const Case& c : cases) {
    auto client = Client(server.Url(c.path));
    EXPECT_EQ(FetchNow(*client), c.outcome) << c.path;
    EXPECT_EQ(client->Status(), c.status) << c.path;
    EXPECT_EQ(client->LastFailureReason(), c.reason) << c.path;
  }
}

TEST_F(RemoteConfigClientTest, ValuesReadAfterActivationOnly) {
  auto client = Client(server.Url("/doc"));
  ASSERT_EQ(FetchNow(*client), Outcome::Completed);
  EXPECT_EQ(client->GetString("GameConfig"), "");
  EXPECT_TRUE(client->Activate());
  EXPECT_FALSE(client->Activate());  // nothing new since
  // An object value is returned as JSON text, so it is compared parsed, which ignores spacing. A
  // string value comes back without quotes.
  EXPECT_EQ(nlohmann::json::parse(client->GetString("GameConfig")), nlohmann::json({{"levelAds", 7}}));
  EXPECT_EQ(client->GetString("title"), "spring");
  EXPECT_EQ(client->GetString("absent"), "");
  EXPECT_EQ(client->LastFetchTime(), clock->UtcNow());
}

TEST_F(RemoteConfigClientTest, BadDocumentLeavesActiveValuesAlone) {
  auto client = Client(server.Url("/doc"));
  ASSERT_EQ(FetchNow(*client), Outcome::Completed);
  client->Activate();
  // Moves past the 60-second interval, so the failure below comes from the document and not from
  // throttling.
  clock->Advance(120);
  client->SetUrl(server.Url("/garbage"));
  EXPECT_EQ(FetchNow(*client), Outcome::Faulted);
  EXPECT_FALSE(client->Activate());
  EXPECT_EQ(client->GetString("title"), "spring");
}

TEST_F(RemoteConfigClientTest, SecondFetchWithinTheIntervalIsThrottled) {
  auto client = Client(server.Url("/doc"));
  ASSERT_EQ(FetchNow(*client), Outcome::Completed);
  clock->Advance(30);
  EXPECT_EQ(FetchNow(*client), Outcome::Faulted);
  EXPECT_EQ(client->LastFailureReason(), Reason::Throttled);
  // The interval counts from the successful fetch: 12:00 plus 60 seconds.
  EXPECT_EQ(client->ThrottledEndTime(), DateTime::FromCivil(2026, 12, 22, 12, 1));
  // Now 61 seconds after the first fetch. The refused attempt at 30 seconds must not have
  // restarted the interval, or this one would be refused too.
  clock->Advance(31);
  EXPECT_EQ(FetchNow(*client), Outcome::Completed);
}

TEST_F(RemoteConfigClientTest, RefusedUrlsNeverReachTheNetwork) {
  // This route would answer with a good document, so a failure means the client refused the URL
  // itself.
  server.Route("/count", [](const LoopbackRequest&) { return LoopbackResponse{200, "{}"}; });
  for (std::string url : {server.Url("/count"), std::string("ftp://127.0.0.1/x"), std::string("")}) {
    auto client = Client(url, /*allowHttp=*/false);
    EXPECT_EQ(FetchNow(*client), Outcome::Faulted) << url;
    EXPECT_EQ(client->Status(), Status::Failure);
  }
  // The server is new for each test, so an empty list proves that none of the three fetches
  // reached it.
  EXPECT_TRUE(server.Received().empty());
}

TEST_F(RemoteConfigClientTest, OfflineFailsWithoutTryingButFilesStillLoad) {
  NetworkReachability::SetOverride(false);
  auto network = Client(server.Url("/doc"));
  EXPECT_EQ(FetchNow(*network), Outcome::Faulted);

  auto path = std::filesystem::temp_directory_path() / "oxygrove-remote-test.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // fetch reads it.
  std::ofstream(path) << R"({"GameConfig": "{}"})";
  auto file = Client("file://" + path.string(), false);
  EXPECT_EQ(FetchNow(*file), Outcome::Completed);
  file->Activate();
  EXPECT_EQ(file->GetString("GameConfig"), "{}");
  std::filesystem::remove(path);
}

TEST_F(RemoteConfigClientTest, DestroyingTheClientCancelsAndDropsItsCompletion) {
  bool ran = false;
  {
    auto client = Client(server.Url("/slow"));
    // The server holds its answer for 2.5 seconds, so the client is destroyed while the request is
    // pending. The flag outlives the client, so a late completion would show up in it.
    client->Fetch(0, [&](Outcome) { ran = true; });
  }
  MainThreadQueue::Drain();
  EXPECT_FALSE(ran);
}
}  // namespace
