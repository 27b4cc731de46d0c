/*
 * Downloads a JSON object on a worker thread and hands its members to the game as strings. Fetch
 * checks the cache, the settings and the throttle on the calling thread, a worker then transfers
 * and parses, and a closure posted to the main-thread queue lets Finish store the result. Stored
 * values stay apart from the active ones until Activate copies them over. The shared flags outlive
 * the client, so a closure still queued after its destruction can tell and do nothing.
 */
#include "platform/remote/RemoteConfigClient.h"

#include <nlohmann/json.hpp>

#include "platform/device/NetworkReachability.h"
#include "platform/log/Log.h"
#include "platform/remote/HttpRequest.h"
#include "platform/resources/JsonDepth.h"
#include "platform/scene/MainThreadQueue.h"

namespace {
std::unique_ptr<RemoteConfigClient>& Current() {
  static std::unique_ptr<RemoteConfigClient> client;
  return client;
}

bool IsFileUrl(const std::string& url) { return url.rfind("file://", 0) == 0; }
}  // namespace

RemoteConfigClient::RemoteConfigClient(RemoteConfigSettings settings) : settings(std::move(settings)) {}

RemoteConfigClient::~RemoteConfigClient() {
  // The first flag ends transfers early, so the wait below need not last until their timeouts; the
  // second makes closures still in the queue return without calling done.
  shared->cancelled = true;
  shared->alive = false;
  WaitForWorkers();
}

bool RemoteConfigClient::ParseDocument(const std::string& text, std::map<std::string, std::string>& values) {
  // Checked on the raw text, so a document that nests too deeply never reaches the parser.
  if (!JsonDepth::WithinLimit(text)) return false;
  // The false argument turns a syntax error into a discarded value instead of an exception, and
  // is_object then rejects it.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return false;
  std::map<std::string, std::string> parsed;
  // The members "x", 5 and [1] are stored as the texts x, 5 and [1].
  for (auto& [key, value] : document.items()) parsed[key] = value.is_string() ? value.get<std::string>() : value.dump();
  values = std::move(parsed);
  return true;
}

void RemoteConfigClient::Fetch(double cacheExpirationSeconds, Completion done) {
  DateTime now = DateTime::UtcNow();
  // With an expiration of 60 seconds, a call 59 seconds after the last success ends here and one
  // after 60 seconds goes on.
  if (everFetched && cacheExpirationSeconds > 0 &&
      (now.ticks - lastFetchTime.ticks) < static_cast<int64_t>(cacheExpirationSeconds * DateTime::TicksPerSecond)) {
    // Still fresh: answered from the values fetched last time.
    MainThreadQueue::Post([alive = shared, this, done] {
      if (!alive->alive) return;
      status = LastFetchStatus::Success;
      if (done) done(Outcome::Completed);
    });
    return;
  }
  if (settings.url.empty()) return Fail(FailureReason::Other, "no remote configuration URL is set", done);
  // throttledEnd moves only when a fetch succeeds, so a failed one may be repeated at once.
  if (everFetched && now < throttledEnd) return Fail(FailureReason::Throttled, "fetch throttled", done);
  HttpRequest request;
  request.url = settings.url;
  request.allowHttp = settings.allowHttp;
  request.allowFile = true;
  request.maxBytes = settings.maxBytes;
  request.timeoutMilliseconds = settings.timeoutMilliseconds;
  if (!request.IsAllowed())
    return Fail(FailureReason::Error, "refusing to fetch " + settings.url + ": only https and file URLs are allowed",
                done);
  if (!IsFileUrl(settings.url) && !NetworkReachability::IsReachable())
    return Fail(FailureReason::Error, "no network", done);

  status = LastFetchStatus::Pending;
  shared->cancelled = false;
  // The closure owns a copy of the request and a share of the flags; on the worker, this is only
  // passed on, not read.
  workers.Start([this, request, done, state = shared]() mutable {
    request.cancelled = &state->cancelled;
    HttpResponse response = request.Perform();
    FetchResult result;
    Outcome outcome = Outcome::Completed;
    if (state->cancelled) {
      outcome = Outcome::Cancelled;
    } else if (!response.ok) {
      outcome = Outcome::Faulted;
      result.error = response.error;
    } else if (!ParseDocument(response.body, result.values)) {
      outcome = Outcome::Faulted;
      result.error = "the document is not a JSON object, or nests too deeply";
    } else {
      result.ok = true;
    }
    if (state->alive)
      MainThreadQueue::Post([this, state, outcome, result = std::move(result), done]() mutable {
        // Checked again here, as the client may have been destroyed while the closure waited in
        // the queue.
        if (!state->alive) return;
        Finish(outcome, std::move(result), done);
      });
  });
}

// The state is set before done runs, so the callback can read Status or call Activate. A failed or
// cancelled fetch leaves the earlier fetched values in place.
void RemoteConfigClient::Finish(Outcome outcome, FetchResult result, const Completion& done) {
  if (outcome == Outcome::Completed) {
    fetched = std::move(result.values);
    hasUnactivated = true;
    everFetched = true;
    lastFetchTime = DateTime::UtcNow();
    throttledEnd = lastFetchTime.AddSeconds(settings.minimumFetchIntervalSeconds);
    status = LastFetchStatus::Success;
    failureReason = FailureReason::None;
    lastError.clear();
  } else if (outcome == Outcome::Cancelled) {
    status = LastFetchStatus::Failure;
    failureReason = FailureReason::Other;
    lastError = "cancelled";
  } else {
    Log::Error("Remote configuration fetch from {} failed: {}", settings.url, result.error);
    status = LastFetchStatus::Failure;
    failureReason = FailureReason::Error;
    lastError = result.error;
  }
  if (done) done(outcome);
}

// A fetch refused before a worker starts still answers through the queue. Its outcome is Faulted
// whatever the cause; LastFailureReason tells the causes apart.
void RemoteConfigClient::Fail(FailureReason reason, std::string error, const Completion& done) {
  Log::Error("Remote configuration fetch failed: {}", error);
  MainThreadQueue::Post([this, state = shared, reason, error, done] {
    if (!state->alive) return;
    status = LastFetchStatus::Failure;
    failureReason = reason;
    lastError = error;
    if (done) done(Outcome::Faulted);
  });
}

void RemoteConfigClient::Cancel() { shared->cancelled = true; }

bool RemoteConfigClient::Activate() {
  if (!hasUnactivated) return false;
  active = fetched;
  hasUnactivated = false;
  return true;
}

std::string RemoteConfigClient::GetString(const std::string& key) const {
  auto found = active.find(key);
  return found == active.end() ? "" : found->second;
}

bool RemoteConfigClient::HasValue(const std::string& key) const { return active.count(key) > 0; }

void RemoteConfigClient::WaitForWorkers() { workers.JoinAll(); }

RemoteConfigClient* RemoteConfigClient::Instance() { return Current().get(); }

void RemoteConfigClient::SetInstance(std::unique_ptr<RemoteConfigClient> client) { Current() = std::move(client); }
