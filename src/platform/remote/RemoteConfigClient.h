#pragma once
// The remote configuration: a JSON object fetched from a configured URL on a worker thread.
// Each member is one value: a string member is its text, any other member its JSON text.
// Fetched values wait until Activate makes them the ones Get reads. Completions are delivered
// through the main-thread queue, so the values only change inside the frame loop.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/remote/RemoteConfigSettings.h"
#include "platform/threading/WorkerThreads.h"
#include "platform/time/DateTime.h"

class RemoteConfigClient {
 public:
  enum class Outcome { Completed, Faulted, Cancelled };
  enum class LastFetchStatus { Success, Failure, Pending };
  enum class FailureReason { None, Throttled, Error, Other };
  using Completion = std::function<void(Outcome)>;

  explicit RemoteConfigClient(RemoteConfigSettings settings);
  ~RemoteConfigClient();  // cancels fetches in flight; their completions report Cancelled
  RemoteConfigClient(const RemoteConfigClient&) = delete;
  RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

  const RemoteConfigSettings& Settings() const { return settings; }
  void SetUrl(std::string url) { settings.url = std::move(url); }

  // Values fetched less than cacheExpirationSeconds ago are reused without asking the server;
  // 0 always asks (within the throttling). `done` runs on the main thread.
  void Fetch(double cacheExpirationSeconds, Completion done);
  // Aborts fetches in flight; they complete as Cancelled.
  void Cancel();
  // Makes the fetched values the active ones. False when nothing new was fetched.
  bool Activate();
  // The active value under `key`; empty when there is none.
  std::string GetString(const std::string& key) const;
  bool HasValue(const std::string& key) const;

  LastFetchStatus Status() const { return status; }
  FailureReason LastFailureReason() const { return failureReason; }
  std::string LastError() const { return lastError; }
  DateTime ThrottledEndTime() const { return throttledEnd; }
  DateTime LastFetchTime() const { return lastFetchTime; }

  // Tests: waits until every worker has finished its transfer (completions still need a drain).
  void WaitForWorkers();

  // Parses a document into values; false (values untouched) when it is not a JSON object.
  static bool ParseDocument(const std::string& text, std::map<std::string, std::string>& values);

  // The client the game uses; null until the app configures one.
  static RemoteConfigClient* Instance();
  static void SetInstance(std::unique_ptr<RemoteConfigClient> client);

 private:
  struct Shared {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> alive{true};
  };
  struct FetchResult {
    bool ok = false;
    std::string error;
    std::map<std::string, std::string> values;
  };

  void Finish(Outcome outcome, FetchResult result, const Completion& done);
  void Fail(FailureReason reason, std::string error, const Completion& done);

  RemoteConfigSettings settings;
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  WorkerThreads workers;

  std::map<std::string, std::string> fetched;
  bool hasUnactivated = false;
  std::map<std::string, std::string> active;
  LastFetchStatus status = LastFetchStatus::Success;
  FailureReason failureReason = FailureReason::None;
  std::string lastError;
  DateTime throttledEnd;
  DateTime lastFetchTime;
  bool everFetched = false;
};
