/*
 * Runs rewarded-video requests over two ad networks. Start creates both networks and schedules a
 * first load; until then requests find null pointers and end early. A request stores its two
 * callbacks, picks a ready network by priority and notes it in `showing`. The network's later
 * notifications clear that mark and run the matching callback, so the state holds one open request
 * at a time.
 */
#include "services/AdsGameManager.h"

#include "core/TaskUtil.h"
#include "platform/ads/BuiltInAdNetwork.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "services/AdNetwork.h"
#include "services/ControlLoadingVideo.h"
#include "services/LoadingVideo.h"

void AdsGameManager::InitInAwake() {
  TAG = Owner().Name() + "\t";
  BuiltInAdNetwork::RegisterScriptCommand();
  // The handler looks up Instance on each dump instead of capturing this object. Testing Primary()
  // first gives ready = false before Start without the error that IsVideoReady would log. The
  // message is JSON null unless the overlay is showing and has its script.
  StateDump::Register("ads", [] {
    AdsGameManager* ads = AdsGameManager::Instance;
    ControlLoadingVideo* waiting = ControlLoadingVideo::Instance;
    const bool showing = waiting && waiting->IsShowing();
    return nlohmann::json{{"ready", ads && ads->Primary() && ads->IsVideoReady()},
                          {"mode", ToString(BuiltInAdNetwork::Mode())},
                          {"waiting", showing},
                          {"message", showing && waiting->LoadingVideoScript
                                          ? nlohmann::json(waiting->LoadingVideoScript->ShownMessage())
                                          : nlohmann::json()}};
  });
}

void AdsGameManager::Start() {
  // A duplicate instance stops here, so it never creates networks or loads videos of its own.
  if (Instance != this) return;
  AdNetwork network{"Oxygrove Ads", PRIMARY_REWARDVIDEO_ID_ANDROID};
  _primaryNetworkAds = std::make_unique<PrimaryNetworkAds>(this, network, this);
  _secondaryNetworkAds =
      std::make_unique<SecondaryNetworkAds>(this, SECONDARY_GAME_ID_ANDROID, this, timeOutLoadVideoSecondary);
  TaskUtil::Schedule(
      this, [this] { LoadVideo(); }, 3);
}

void AdsGameManager::OnDestroy() {
  // Only the live instance removes the entry; a duplicate being destroyed must leave it in place.
  if (Instance == this) StateDump::Unregister("ads");
  _primaryNetworkAds.reset();
  _secondaryNetworkAds.reset();
  Singleton<AdsGameManager>::OnDestroy();
}

bool AdsGameManager::IsVideoReady() {
  if (!_primaryNetworkAds || !_secondaryNetworkAds) {
    Log::Error("{}IsVideoReady: _primaryNetworkAds or _secondaryNetworkAds is not created yet", TAG);
    return false;
  }
  return _primaryNetworkAds->IsVideoReady() ||
         _secondaryNetworkAds->IsVideoReady(SecondaryNetworkAds::PLACEMENT_ID_REWARDED_VIDEO);
}

// Stores the callbacks, then shows the preferred network's video or falls back to the other one.
// With secondary priority, an unready secondary and a ready primary, `showing` becomes Primary and
// the primary plays. A new call replaces the stored pair, so requests must not overlap.
void AdsGameManager::ShowVideo(Callback<bool> onWatchVideoCompleted, Callback<> onWatchVideoFailed) {
  _onWatchVideoCompleted = std::move(onWatchVideoCompleted);
  _onWatchVideoFailed = std::move(onWatchVideoFailed);
  if (!_primaryNetworkAds || !_secondaryNetworkAds) {
    Log::Error("{}ShowVideo before the ad networks are started", TAG);
    return;
  }
  const char* placement = SecondaryNetworkAds::PLACEMENT_ID_REWARDED_VIDEO;
  auto showSecondary = [&] {
    // Set before the call, so a failure reported while ShowVideo is still running already matches
    // the open request.
    showing = Showing::Secondary;
    _secondaryNetworkAds->ShowVideo(placement, {}, {}, {});
  };
  auto showPrimary = [&] {
    showing = Showing::Primary;
    _primaryNetworkAds->ShowVideo();
  };
  switch (priorityVideo) {
    case PriorityVideo::SecondaryNetworkVideo:
      if (_secondaryNetworkAds->IsVideoReady(placement)) showSecondary();
      else if (_primaryNetworkAds->IsVideoReady()) showPrimary();
      break;
    case PriorityVideo::PrimaryNetworkVideo:
      if (_primaryNetworkAds->IsVideoReady()) showPrimary();
      else if (_secondaryNetworkAds->IsVideoReady(placement)) showSecondary();
      break;
  }
}

// With a video ready, checkComplete runs at once, inside this call, and no load is started.
// Otherwise the overlay receives both callbacks before loading begins, so it is already waiting
// when a result arrives.
void AdsGameManager::CheckReloadVideo(Callback<> checkComplete, Callback<> failed) {
  if (IsVideoReady()) {
    checkComplete();
    return;
  }
  if (ControlLoadingVideo::Instance) {
    ControlLoadingVideo::Instance->Show(checkComplete, failed);
  } else {
    // Without the waiting overlay nothing would ever end the wait: the caller hears "failed".
    Log::Error("{}CheckReloadVideo: no video-waiting overlay", TAG);
    failed();
  }
  LoadVideo();
}

void AdsGameManager::WatchRewardedVideo(Callback<> rewarded, Callback<> notRewarded) {
  CheckReloadVideo(Callback<>(this,
                              [rewarded, notRewarded] {
                                AdsGameManager* manager = Instance;
                                // Readiness is checked again because the wait may have ended some
                                // time after the video was seen. ShowVideo starts nothing and
                                // calls nobody when neither network is ready, so the caller has to
                                // be answered here.
                                if (!manager || !manager->IsVideoReady()) {
                                  notRewarded();
                                  return;
                                }
                                manager->ShowVideo(Callback<bool>(manager,
                                                                  [rewarded, notRewarded](bool earned) {
                                                                    earned ? rewarded() : notRewarded();
                                                                  }),
                                                   Callback<>(manager, [notRewarded] {
                                                     Log::Info("Watch video failed");
                                                     notRewarded();
                                                   }));
                              }),
                   notRewarded);
}

void AdsGameManager::LoadVideo() {
  if (!_primaryNetworkAds || !_secondaryNetworkAds) return;
  _primaryNetworkAds->LoadVideo();
  _secondaryNetworkAds->LoadVideo(SecondaryNetworkAds::PLACEMENT_ID_REWARDED_VIDEO);
}

// Ends the request only if the given network is the one showing. The mark is cleared before the
// callback runs, so a repeated report is ignored and a new request made inside the callback keeps
// its own mark.
void AdsGameManager::FailOpenRequest(Showing network) {
  if (showing != network) return;
  showing = Showing::None;
  _onWatchVideoFailed();
}

void AdsGameManager::PrimaryVideoLoaded() {}

void AdsGameManager::PrimaryVideoFinished(bool isReward) {
  // Cleared before the callback for the same reason: clearing it afterwards could wipe the mark of
  // a request started there.
  if (showing == Showing::Primary) showing = Showing::None;
  if (_onWatchVideoCompleted) _onWatchVideoCompleted(isReward);
  else Log::Error("{}PrimaryVideoFinished: no completion callback", TAG);
  Log::Info("{}PrimaryVideoFinished isReward = {}", TAG, isReward);
  _primaryNetworkAds->LoadVideo();
}

void AdsGameManager::PrimaryVideoLoadFailed() {
  Log::Error("{}PrimaryVideoLoadFailed", TAG);
  // A failed background load is only logged; the request fails when the network says it is
  // reporting a failed showing.
  if (_primaryNetworkAds && _primaryNetworkAds->ReportingShowFailure()) FailOpenRequest(Showing::Primary);
}

void AdsGameManager::SecondaryVideoLoaded() {}

// Finishing counts as earned, since this network reports a skipped video through
// SecondaryVideoSkipped, which passes false.
void AdsGameManager::SecondaryVideoFinished() {
  if (showing == Showing::Secondary) showing = Showing::None;
  if (_onWatchVideoCompleted) _onWatchVideoCompleted(true);
  _secondaryNetworkAds->LoadVideo(SecondaryNetworkAds::PLACEMENT_ID_REWARDED_VIDEO);
}

void AdsGameManager::SecondaryVideoLoadFailed() {
  Log::Error("{}Loading the secondary network's video failed", TAG);
  if (_secondaryNetworkAds && _secondaryNetworkAds->ReportingShowFailure()) FailOpenRequest(Showing::Secondary);
}

void AdsGameManager::SecondaryVideoSkipped() {
  if (showing == Showing::Secondary) showing = Showing::None;
  if (_onWatchVideoCompleted) _onWatchVideoCompleted(false);
}
