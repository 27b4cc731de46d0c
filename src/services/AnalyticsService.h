#pragma once
// The game's client of the analytics and remote-configuration backends: checks their
// dependencies when it starts, sends named events once ready (earlier ones are dropped), and
// fetches the remote configuration once per start, handing its text to the game configuration.
#include <atomic>
#include <memory>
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
  void OnApplicationPause(bool paused) override;

 private:
  void InitializeAnalytics();
  static RemoteConfigClient& Client();

  std::atomic<bool> isReady{false};
  AnalyticsDependencyStatus dependencyStatus = AnalyticsDependencyStatus::UnavailableOther;
};
