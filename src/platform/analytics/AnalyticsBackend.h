#pragma once
// The analytics backend: each event becomes one JSON line {"time", "session", "name"} appended to
// a file, and is optionally POSTed to a URL from a worker thread so the frame never waits on the
// network. Main thread only, except for the uploader inside.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsDependencyStatus.h"
#include "platform/analytics/AnalyticsSettings.h"

class AnalyticsBackend {
 public:
  explicit AnalyticsBackend(AnalyticsSettings settings);
  // Stops the uploader at once: a transfer in flight is aborted and what waits is dropped (every
  // event is in the file already).
  ~AnalyticsBackend();
  AnalyticsBackend(const AnalyticsBackend&) = delete;
  AnalyticsBackend& operator=(const AnalyticsBackend&) = delete;

  // Checks that events can be written; `done` runs on the main thread in a later drain.
  void CheckDependencies(std::function<void(AnalyticsDependencyStatus)> done);

  void SetCollectionEnabled(bool enabled) { collectionEnabled = enabled; }
  bool CollectionEnabled() const { return collectionEnabled; }
  void SetMinimumSessionDuration(double seconds) { minimumSessionSeconds = seconds; }
  void SetSessionTimeout(double seconds) { sessionTimeoutSeconds = seconds; }
  double MinimumSessionDuration() const { return minimumSessionSeconds; }
  double SessionTimeout() const { return sessionTimeoutSeconds; }

  // The app went to the background / came back: a return after the session timeout starts a
  // new session.
  void OnBackground();
  void OnForeground();
  const std::string& SessionId() const { return sessionId; }

  // Ignored while collection is off.
  void LogEvent(const std::string& name);
  // Names logged this run, in order (the state dump's "events").
  const std::vector<std::string>& SentNames() const { return sent; }

  // Tests: waits until every queued upload has been tried.
  void WaitForUploads();
  int FailedUploads() const;

  static AnalyticsBackend& Instance();
  static void SetInstance(std::unique_ptr<AnalyticsBackend> backend);

 private:
  static std::string NewSessionId();
  void UploadLoop();

  AnalyticsSettings settings;
  bool collectionEnabled = true;
  double minimumSessionSeconds = 10;
  double sessionTimeoutSeconds = 30 * 60;
  std::string sessionId;
  double backgroundSince = -1;
  std::vector<std::string> sent;

  mutable std::mutex uploadMutex;
  std::condition_variable uploadWake;
  std::condition_variable uploadIdle;
  std::deque<std::string> uploads;
  bool uploading = false;
  bool stopping = false;
  std::atomic<bool> abortUpload{false};
  int failedUploads = 0;
  std::thread uploader;
};
