/*
 * Drives the analytics backend through the component's life: Start asks for the dependency check,
 * and a good answer opens event sending, sets up the session and begins a remote fetch. The result
 * passes through FetchComplete to GetRemoteConfigValue, which applies the text or parks it in
 * pendingRemoteText until Update finds a GameConfigManager. Backend answers hold a Handle, so one
 * that comes late does not touch a destroyed service.
 */
#include "services/AnalyticsService.h"

#include <stdexcept>

#include "core/GameConfig.h"
#include "core/GameConfigManager.h"
#include "platform/analytics/AnalyticsBackend.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace {
using Outcome = RemoteConfigClient::Outcome;
using Status = RemoteConfigClient::LastFetchStatus;
using Reason = RemoteConfigClient::FailureReason;
}  // namespace

void AnalyticsService::Awake() {
  instance = this;
  // Only a root object is marked to survive scene loads; under a parent, the service shares that
  // parent's lifetime.
  if (!Owner().Parent()) Owner().DontDestroyOnLoad();
  StateDump::Register("events", [] { return nlohmann::json(AnalyticsBackend::Instance().SentNames()); });
}

void AnalyticsService::OnDestroy() {
  // A later service's Awake overwrites instance, so an older one must not clear the pointer or the
  // dump entry on its way out.
  if (instance != this) return;
  instance = nullptr;
  StateDump::Unregister("events");
}

void AnalyticsService::Start() {
  Handle<AnalyticsService> self(this);
  AnalyticsBackend::Instance().CheckDependencies([self](AnalyticsDependencyStatus status) {
    AnalyticsService* service = self.Get();
    if (!service) return;
    service->dependencyStatus = status;
    if (status == AnalyticsDependencyStatus::Available) {
      service->isReady = true;
      service->InitializeAnalytics();
    } else {
      service->isReady = false;
      Log::Error("Could not resolve all analytics dependencies: {}", ToString(status));
    }
  });
}

void AnalyticsService::InitializeAnalytics() {
  AnalyticsBackend& backend = AnalyticsBackend::Instance();
  backend.SetCollectionEnabled(true);
  backend.SetMinimumSessionDuration(10);
  backend.SetSessionTimeout(30 * 60);
  // Goes through instance, so Awake must have run before the dependency answer arrives.
  instance->FetchDataAsync();
  Log::Error("RemoteConfig configured and ready!");
}

void AnalyticsService::OnApplicationPause(bool paused) {
  if (paused) AnalyticsBackend::Instance().OnBackground();
  else AnalyticsBackend::Instance().OnForeground();
}

void AnalyticsService::SendLogEvent(const std::string& nameEvent) {
  if (!isReady) return;
  AnalyticsBackend::Instance().LogEvent(nameEvent);
  Log::Info("Send Event {}", nameEvent);
}

RemoteConfigClient& AnalyticsService::Client() {
  // Default settings are used only when no client is installed; one set earlier is kept.
  if (!RemoteConfigClient::Instance())
    RemoteConfigClient::SetInstance(std::make_unique<RemoteConfigClient>(RemoteConfigSettings{}));
  return *RemoteConfigClient::Instance();
}

std::shared_ptr<RemoteFetch> AnalyticsService::FetchDataAsync() {
  Log::Info("Fetching data...");
  // Shared between the caller and the callback, so the caller still sees the fetch complete after
  // the service is destroyed.
  auto fetch = std::make_shared<RemoteFetch>();
  Handle<AnalyticsService> self(this);
  Client().Fetch(0, [self, fetch](Outcome outcome) {
    // Both fields are filled before FetchComplete, which picks its branch from them.
    fetch->IsCompleted = true;
    fetch->outcome = outcome;
    if (AnalyticsService* service = self.Get()) service->FetchComplete(*fetch);
  });
  return fetch;
}

void AnalyticsService::FetchComplete(const RemoteFetch& fetch) {
  RemoteConfigClient& client = Client();
  // A cancelled fetch applies nothing, while a faulted one still reads whatever value the client
  // holds.
  if (fetch.IsCanceled()) {
    Log::Info("Fetch canceled.");
  } else if (fetch.IsFaulted()) {
    Log::Info("Fetch encountered an error.");
    GetRemoteConfigValue();
  } else if (fetch.IsCompletedSuccessfully()) {
    // Activation precedes the read, so that the text comes from the values just fetched.
    client.Activate();
    GetRemoteConfigValue();
  }
  switch (client.Status()) {
    case Status::Pending: Log::Info("Latest Fetch call still pending."); return;
    case Status::Failure:
      if (client.LastFailureReason() == Reason::Throttled)
        Log::Info("Fetch throttled until {}", client.ThrottledEndTime().ToIso8601());
      else if (client.LastFailureReason() == Reason::Error) Log::Info("Fetch failed for unknown reason");
      return;
    case Status::Success:
      client.Activate();
      Log::Info("Remote data loaded and ready (last fetch time {}).", client.LastFetchTime().ToIso8601());
      return;
  }
}

void AnalyticsService::GetRemoteConfigValue() {
  Log::Info("\n===============Get Remote Config Value===============\n");
  std::string text = Client().GetString(GameConfig::Remote_GameConfig_Key);
  if (GameConfigManager::Instance) {
    ApplyRemoteText(text);
  } else {
    Log::Info("Remote configuration kept until the game configuration is loaded");
    // A later fetch overwrites a text still waiting, so just the newest one is applied.
    pendingRemoteText = std::move(text);
  }
  Log::Info("\n===============END===============\n");
}

void AnalyticsService::Update() {
  if (pendingRemoteText && GameConfigManager::Instance) {
    const std::string text = std::move(*pendingRemoteText);
    // Moving the text out leaves the optional engaged; without the reset every following Update
    // would apply again.
    pendingRemoteText.reset();
    ApplyRemoteText(text);
  }
}

void AnalyticsService::ApplyRemoteText(const std::string& text) {
  try {
    // Both callers check that the manager exists before coming here.
    GameConfigManager::Instance->ApplyDataFromRemoteConfig(text);
  } catch (const std::invalid_argument& error) {
    // A document from outside that does not parse changes nothing.
    Log::Error("Remote configuration document ignored: {}", error.what());
  }
}
