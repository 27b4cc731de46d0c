/*
 * Turns the secondary network's readiness and show callbacks into notices for the listener and
 * into one of three callbacks given with each showing. LoadVideo answers at once if the network is
 * unsupported or the video ready, and otherwise checks again after a delay. ShowVideo stores its
 * callbacks and HandleShowResult picks among them. Work that runs later tests the shared alive
 * flag, which the destructor clears, before it touches this object.
 */
#include "services/SecondaryNetworkAds.h"

#include "core/TaskUtil.h"
#include "platform/ads/AdNetworks.h"
#include "platform/log/Log.h"
#include "services/AdsGameManager.h"

// The body reads this->gameId because the parameter of the same name has already been moved from.
SecondaryNetworkAds::SecondaryNetworkAds(AdsGameManager* adsGameManager, std::string gameId,
                                         IOnSecondaryNetworkAds* onSecondaryNetworkAds, int timeOutLoadVideoSecondary)
    : adsGameManager(adsGameManager), gameId(std::move(gameId)), timeOutLoadVideoSecondary(timeOutLoadVideoSecondary),
      onSecondaryNetworkAds(onSecondaryNetworkAds) {
  // Started in test mode whatever the manager's switch says.
  if (Network().IsSupported()) Network().Load(this->gameId, nullptr);
}

RewardedVideoNetwork& SecondaryNetworkAds::Network() const { return AdNetworks::Secondary(); }

bool SecondaryNetworkAds::IsVideoReady(const std::string& placementId) const {
  // Any placement other than the rewarded one counts as not ready, whatever the network holds.
  return placementId == PLACEMENT_ID_REWARDED_VIDEO && Network().IsSupported() && Network().IsReady();
}

void SecondaryNetworkAds::LoadVideo(const std::string& placementId) {
  if (!Network().IsSupported()) {
    Log::Error("The secondary ad network is not supported on this device");
    onSecondaryNetworkAds->SecondaryVideoLoadFailed();
    return;
  }
  if (IsVideoReady(placementId)) {
    onSecondaryNetworkAds->SecondaryVideoLoaded();
    return;
  }
  Log::Info("HandlStartAfterDelay timeDelay = {}", timeOutLoadVideoSecondary);
  // The copy keeps the flag itself readable after this object is gone; a captured this alone would
  // leave nothing to test.
  std::shared_ptr<bool> guard = alive;
  TaskUtil::Schedule(
      adsGameManager,
      [this, guard] {
        if (*guard) HandleStartAfterDelay();
      },
      static_cast<float>(timeOutLoadVideoSecondary));
}

void SecondaryNetworkAds::HandleStartAfterDelay() {
  // Checked once: a video that becomes ready later is noticed only by another request.
  if (IsVideoReady(PLACEMENT_ID_REWARDED_VIDEO)) {
    onSecondaryNetworkAds->SecondaryVideoLoaded();
    Log::Info("HandleStartAfterDelay Video loaded");
  } else {
    onSecondaryNetworkAds->SecondaryVideoLoadFailed();
    Log::Error("HandleStartAfterDelay Video load failed");
  }
}

void SecondaryNetworkAds::ShowVideo(const std::string& placementId, Callback<> videoFinishedParam,
                                    Callback<> videoSkippedParam, Callback<> videoFailedParam) {
  // Stored before the readiness check, since the not-ready branch already calls videoFailed.
  videoFinished = std::move(videoFinishedParam);
  videoSkipped = std::move(videoSkippedParam);
  videoFailed = std::move(videoFailedParam);
  if (!IsVideoReady(placementId)) {
    ReportShowFailure();
    videoFailed();
    Log::Error("Secondary network placement {} is not ready", placementId);
    return;
  }
  // Remembered because HandleShowResult is given only the result, and the listener hears only
  // about the rewarded placement.
  placeMentIdCurrent = placementId;
  // Shared by the lambdas and only acted on at closing. It starts as Skipped, so a close with no
  // reward before it is a skip, while rewarded followed by closed gives Finished.
  auto result = std::make_shared<ShowResult>(ShowResult::Skipped);
  std::shared_ptr<bool> guard = alive;
  VideoShowCallbacks callbacks;
  callbacks.rewarded = [result] { *result = ShowResult::Finished; };
  callbacks.skipped = [result] { *result = ShowResult::Skipped; };
  callbacks.closed = [this, guard, result] {
    if (*guard) HandleShowResult(*result);
  };
  callbacks.failed = [this, guard] {
    if (*guard) HandleShowResult(ShowResult::Failed);
  };
  Network().Show(std::move(callbacks));
  Log::Info("Secondary network shows placement {}", placementId);
}

void SecondaryNetworkAds::HandleShowResult(ShowResult result) {
  bool rewardedPlacement = placeMentIdCurrent == PLACEMENT_ID_REWARDED_VIDEO;
  switch (result) {
    case ShowResult::Failed:
      Log::Error("Video failed to show");
      if (rewardedPlacement) ReportShowFailure();
      videoFailed();
      break;
    case ShowResult::Skipped:
      Log::Warning("Video was skipped - Do NOT reward the player");
      if (rewardedPlacement) onSecondaryNetworkAds->SecondaryVideoSkipped();
      videoSkipped();
      break;
    case ShowResult::Finished:
      if (rewardedPlacement) onSecondaryNetworkAds->SecondaryVideoFinished();
      videoFinished();
      break;
  }
}

void SecondaryNetworkAds::ReportShowFailure() {
  // A failed showing and a failed load reach the listener through the same method; the flag is up
  // just for this call so that it can tell them apart.
  reportingShowFailure = true;
  onSecondaryNetworkAds->SecondaryVideoLoadFailed();
  reportingShowFailure = false;
}
