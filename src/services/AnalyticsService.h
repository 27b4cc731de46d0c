#pragma once
// The game's client of the analytics and remote-configuration backends: checks their
// dependencies when it starts, sends named events once ready (earlier ones are dropped), and
// fetches the remote configuration once per start, handing its text to the game configuration.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/analytics/AnalyticsDependencyStatus.h"
#include "platform/scene/Component.h"
#include "services/RemoteFetch.h"

class AnalyticsService : public Component {
 public:
  static inline AnalyticsService* instance = nullptr;

  void SendLogEvent(const std::string& nameEvent);
  std::shared_ptr<RemoteFetch> FetchDataAsync();
  void FetchComplete(const RemoteFetch& fetch);
  void GetRemoteConfigValue();

  bool IsReady() const { return isReady.load(); }
  AnalyticsDependencyStatus DependencyStatus() const { return dependencyStatus; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void InitializeAnalytics();
  static RemoteConfigClient& Client();
  static void ApplyRemoteText(const std::string& text);

  // A document that arrived before the game scene made its configuration manager (the fetch
  // starts with the loading screen); applied as soon as the manager exists.
  std::optional<std::string> pendingRemoteText;

  std::atomic<bool> isReady{false};
  AnalyticsDependencyStatus dependencyStatus = AnalyticsDependencyStatus::UnavailableOther;
};
