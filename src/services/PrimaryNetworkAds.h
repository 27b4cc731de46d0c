#pragma once
// Wraps the primary ad network: loads rewarded videos when asked, shows the loaded one, and
// reports loads, failures and the end of a showing (with whether the reward was granted).
#include <memory>

#include "services/AdNetwork.h"
#include "services/IOnPrimaryNetworkAds.h"

class AdsGameManager;
class RewardedVideoNetwork;

class PrimaryNetworkAds {
 public:
  PrimaryNetworkAds(AdsGameManager* adsGameManager, AdNetwork adNetwork, IOnPrimaryNetworkAds* onPrimaryNetworkAds);

  void LoadVideo();
  void ShowVideo();
  bool IsVideoReady() const;

  const AdNetwork& Network() const { return adNetwork; }
  bool IsInitLoadVideo() const { return isInitLoadVideo; }
  bool IsVideoReward() const { return isVideoReward; }
  // True while a failure notice is about a showing (not a load in the background).
  bool ReportingShowFailure() const { return reportingShowFailure; }

 private:
  void OnLoaded(bool loaded, const std::string& error);
  void ReportShowFailure();

  AdsGameManager* adsGameManager;
  IOnPrimaryNetworkAds* const onPrimaryNetworkAds;
  AdNetwork adNetwork;
  RewardedVideoNetwork* rewardedVideoAd = nullptr;
  bool isInitLoadVideo = false;
  bool isVideoReward = false;
  bool reportingShowFailure = false;
  // Notifications may arrive after the wrapper is gone; they check this first.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

 public:
  ~PrimaryNetworkAds() { *alive = false; }
};
