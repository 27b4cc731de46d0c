/*
 * Turns each event name into a JSON line stamped with time and session, appends it to the file on
 * the caller's thread, then queues the same line for a worker that POSTs it. The queue, the
 * stopping and uploading flags and the failure count are shared under uploadMutex. The worker
 * reads the settings without that lock, so they must stay unchanged once the constructor has
 * started it.
 */
#include "platform/analytics/AnalyticsBackend.h"

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/device/ServicePaths.h"
#include "platform/log/Log.h"
#include "platform/remote/HttpRequest.h"
#include "platform/scene/MainThreadQueue.h"
#include "platform/time/DateTime.h"

namespace {
std::unique_ptr<AnalyticsBackend>& Current() {
  static std::unique_ptr<AnalyticsBackend> backend;
  return backend;
}
}  // namespace

AnalyticsBackend::AnalyticsBackend(AnalyticsSettings settings)
    : settings(std::move(settings)), sessionId(NewSessionId()) {
  if (!this->settings.uploadUrl.empty()) {
    HttpRequest probe;
    probe.url = this->settings.uploadUrl;
    probe.allowHttp = this->settings.allowHttp;
    if (!probe.IsAllowed()) {
      Log::Error("Analytics upload to {} refused: only https URLs are allowed", this->settings.uploadUrl);
      // LogEvent tests this URL, so clearing it keeps lines from piling up in a queue that no
      // thread empties.
      this->settings.uploadUrl.clear();
    } else {
      uploader = std::thread([this] { UploadLoop(); });
    }
  }
}

AnalyticsBackend::~AnalyticsBackend() {
  {
    // Changed under the lock so the worker cannot miss the wake-up between testing its condition
    // and going to sleep.
    std::lock_guard lock(uploadMutex);
    stopping = true;
    uploads.clear();
  }
  // The request in flight polls this flag without the lock, hence an atomic; the join below then
  // need not wait out the timeout.
  abortUpload = true;
  uploadWake.notify_all();
  if (uploader.joinable()) uploader.join();
}

std::string AnalyticsBackend::NewSessionId() {
  // Not the game's seeded source: a session id must differ between runs with the same seed.
  std::random_device device;
  std::uniform_int_distribution<uint64_t> draw;
  return fmt::format("{:016x}", draw(device));
}

void AnalyticsBackend::CheckDependencies(std::function<void(AnalyticsDependencyStatus)> done) {
  AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available;
  if (!settings.filePath.empty()) {
    // Append mode creates a missing file but keeps the events already in an existing one.
    std::ofstream probe(settings.filePath, std::ios::app);
    if (!probe) status = AnalyticsDependencyStatus::UnavailablePermission;
  }
  MainThreadQueue::Post([done = std::move(done), status] {
    if (done) done(status);
  });
}

void AnalyticsBackend::OnBackground() { backgroundSince = DateTime::UtcNow().TotalSeconds(); }

void AnalyticsBackend::OnForeground() {
  // Negative means not away. With the default 1800 s, a return after 1800 s gets a new id and one
  // after 1799 s keeps the old.
  if (backgroundSince >= 0 && DateTime::UtcNow().TotalSeconds() - backgroundSince >= sessionTimeoutSeconds)
    sessionId = NewSessionId();
  backgroundSince = -1;
}

void AnalyticsBackend::LogEvent(const std::string& name) {
  if (!collectionEnabled) return;
  sent.push_back(name);
  std::string line =
      nlohmann::json{{"time", DateTime::UtcNow().ToIso8601() + "Z"}, {"session", sessionId}, {"name", name}}.dump();
  if (!settings.filePath.empty()) {
    std::ofstream out(settings.filePath, std::ios::app);
    out << line << '\n';
    if (!out) Log::Error("Could not append analytics event to {}", settings.filePath);
  }
  if (!settings.uploadUrl.empty()) {
    {
      std::lock_guard lock(uploadMutex);
      uploads.push_back(std::move(line));
    }
    uploadWake.notify_one();
  }
}

void AnalyticsBackend::UploadLoop() {
  std::unique_lock lock(uploadMutex);
  while (true) {
    uploadWake.wait(lock, [this] { return stopping || !uploads.empty(); });
    if (uploads.empty()) return;  // stopping with nothing left
    std::string body = std::move(uploads.front());
    uploads.pop_front();
    // Set before unlocking, so WaitForUploads does not take an empty queue for finished work while
    // this line is still being sent.
    uploading = true;
    lock.unlock();
    HttpRequest request;
    request.url = settings.uploadUrl;
    request.allowHttp = settings.allowHttp;
    request.postBody = body;
    request.timeoutMilliseconds = settings.timeoutMilliseconds;
    request.cancelled = &abortUpload;
    HttpResponse response = request.Perform();
    lock.lock();
    uploading = false;
    // A failed line is counted, not queued again.
    if (!response.ok) failedUploads++;
    uploadIdle.notify_all();
  }
}

void AnalyticsBackend::WaitForUploads() {
  std::unique_lock lock(uploadMutex);
  // With no uploader thread the last test ends the wait at once.
  uploadIdle.wait(lock, [this] { return (uploads.empty() && !uploading) || !uploader.joinable(); });
}

int AnalyticsBackend::FailedUploads() const {
  std::lock_guard lock(uploadMutex);
  return failedUploads;
}

AnalyticsBackend& AnalyticsBackend::Instance() {
  auto& current = Current();
  if (!current) {
    AnalyticsSettings settings;
    settings.filePath = ServicePaths::File("analytics.jsonl");
    current = std::make_unique<AnalyticsBackend>(settings);
  }
  return *current;
}

// Destroys the previous backend, joining its uploader, so references from Instance() die with it.
// After null, the next Instance() builds the default one.
void AnalyticsBackend::SetInstance(std::unique_ptr<AnalyticsBackend> backend) { Current() = std::move(backend); }
