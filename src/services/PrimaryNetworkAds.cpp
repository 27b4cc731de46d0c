/*
 * Sits between one rewarded-video network and its listener: LoadVideo connects to the network on
 * first use, ShowVideo plays what is ready, and each outcome becomes a listener call. The listener
 * is called without a null check, so it must be given and must outlive the wrapper.
 */
#include "services/PrimaryNetworkAds.h"

#include "platform/ads/AdNetworks.h"
#include "platform/log/Log.h"
#include "services/AdsGameManager.h"
#include "services/TestAdUnitKeys.h"

PrimaryNetworkAds::PrimaryNetworkAds(AdsGameManager* adsGameManager, AdNetwork adNetwork,
                                     IOnPrimaryNetworkAds* onPrimaryNetworkAds)
    : adsGameManager(adsGameManager), onPrimaryNetworkAds(onPrimaryNetworkAds), adNetwork(std::move(adNetwork)) {
  if (adsGameManager && adsGameManager->testAd) {
    Log::Warning("Test Ad : Active");
    Log::Warning("Replacing the ad identifiers with the network's test identifiers");
    // The member is named through this because the parameter of the same name has already been
    // moved from.
    this->adNetwork.video = TestAdUnitKeys::video;
    Log::Info("nameAdNetwork: {}\nvideo: {}", this->adNetwork.nameAdNetwork, this->adNetwork.video);
  }
}

void PrimaryNetworkAds::LoadVideo() {
  if (!isInitLoadVideo) {
    rewardedVideoAd = &AdNetworks::Primary();
    isInitLoadVideo = true;
  }
  // The callback's own copy keeps the flag readable after the wrapper is destroyed, when the
  // destructor has set it to false.
  std::shared_ptr<bool> guard = alive;
  rewardedVideoAd->Load(adNetwork.video, [this, guard](bool loaded, const std::string& error) {
    if (*guard) OnLoaded(loaded, error);
  });
}

void PrimaryNetworkAds::OnLoaded(bool loaded, const std::string& error) {
  if (loaded) {
    Log::Info("Primary network rewarded video loaded");
    onPrimaryNetworkAds->PrimaryVideoLoaded();
  } else {
    Log::Error("Primary network rewarded video failed to load: {}", error);
    onPrimaryNetworkAds->PrimaryVideoLoadFailed();
  }
}

// False until the first LoadVideo, because the network pointer is still null.
bool PrimaryNetworkAds::IsVideoReady() const { return rewardedVideoAd && rewardedVideoAd->IsReady(); }

void PrimaryNetworkAds::ShowVideo() {
  if (!IsVideoReady()) {
    ReportShowFailure();
    Log::Info("ShowVideo Failed");
    return;
  }
  Log::Info("Primary network shows its rewarded video");
  isVideoReward = false;  // a new showing starts unrewarded
  std::shared_ptr<bool> guard = alive;
  VideoShowCallbacks callbacks;
  callbacks.rewarded = [this, guard] {
    if (!*guard) return;
    isVideoReward = true;
    Log::Info("Primary network granted the reward: 1 video");
  };
  callbacks.closed = [this, guard] {
    // Reads the flag at closing time, so a reward counts only if it was announced before the
    // close.
    if (*guard) onPrimaryNetworkAds->PrimaryVideoFinished(isVideoReward);
  };
  callbacks.failed = [this, guard] {
    if (!*guard) return;
    Log::Error("Primary network video failed to show");
    ReportShowFailure();
  };
  rewardedVideoAd->Show(std::move(callbacks));
}

void PrimaryNetworkAds::ReportShowFailure() {
  // Load and showing failures share one listener method; the flag is up just during this call, so
  // the listener must ask ReportingShowFailure inside it.
  reportingShowFailure = true;
  onPrimaryNetworkAds->PrimaryVideoLoadFailed();
  reportingShowFailure = false;
}
