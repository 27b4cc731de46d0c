#pragma once
// Wraps the secondary ad network, which loads its "rewardedVideo" placement by itself once
// started: a load request only checks the placement, now or after a wait.
#include <memory>
#include <string>

#include "core/Callback.h"
#include "services/IOnSecondaryNetworkAds.h"

class AdsGameManager;
class RewardedVideoNetwork;

class SecondaryNetworkAds {
 public:
  static constexpr const char* PLACEMENT_ID_REWARDED_VIDEO = "rewardedVideo";
  enum class ShowResult { Failed, Skipped, Finished };

  SecondaryNetworkAds(AdsGameManager* adsGameManager, std::string gameId, IOnSecondaryNetworkAds* onSecondaryNetworkAds,
                      int timeOutLoadVideoSecondary);
  ~SecondaryNetworkAds() { *alive = false; }

  void LoadVideo(const std::string& placementId);
  void ShowVideo(const std::string& placementId, Callback<> videoFinishedParam, Callback<> videoSkippedParam,
                 Callback<> videoFailedParam);
  bool IsVideoReady(const std::string& placementId) const;

  void HandleShowResult(ShowResult result);
  void HandleStartAfterDelay();

  const std::string& GameId() const { return gameId; }
  // True while a failure notice is about a showing (not a readiness check).
  bool ReportingShowFailure() const { return reportingShowFailure; }

 private:
  RewardedVideoNetwork& Network() const;
  void ReportShowFailure();

  AdsGameManager* const adsGameManager;
  const std::string gameId;
  const int timeOutLoadVideoSecondary;
  IOnSecondaryNetworkAds* const onSecondaryNetworkAds;
  std::string placeMentIdCurrent;
  bool reportingShowFailure = false;
  Callback<> videoFinished, videoSkipped, videoFailed;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
