#pragma once
// The one way the game asks for rewarded videos: two ad networks behind one request, chosen by
// priority, reloaded after use; the caller hears the outcome through the request's callbacks.
// Network notifications reach it through the main-thread queue; callers only set flags in the
// callbacks and pay in their own frame step.
//
// The stored failure callback runs when the network that was asked to show reports that this
// showing failed (it could not start or broke off) while the request is still open. Load
// failures and readiness checks in the background never run it.
#include <memory>
#include <string>

#include "core/Callback.h"
#include "core/Singleton.h"
#include "services/IOnPrimaryNetworkAds.h"
#include "services/IOnSecondaryNetworkAds.h"
#include "services/PrimaryNetworkAds.h"
#include "services/PriorityVideo.h"
#include "services/SecondaryNetworkAds.h"

class AdsGameManager : public Singleton<AdsGameManager>, public IOnPrimaryNetworkAds, public IOnSecondaryNetworkAds {
 public:
  // Scene settings.
  bool testAd = false;
  std::string PRIMARY_REWARDVIDEO_ID_ANDROID = "oxy-app-pub-7302964108375215/4861939520";
  std::string SECONDARY_GAME_ID_ANDROID = "3914207";
  PriorityVideo priorityVideo = PriorityVideo::SecondaryNetworkVideo;
  int timeOutLoadVideoSecondary = 10;

  std::string TAG;

  bool IsVideoReady();
  void ShowVideo(Callback<bool> onWatchVideoCompleted, Callback<> onWatchVideoFailed);
  void CheckReloadVideo(Callback<> checkComplete, Callback<> failed);
  // The whole rewarded-video offer of a button: waits for a video if none is ready, shows it, and
  // calls `rewarded` when the player earned the reward, `notRewarded` on every other end (no video,
  // skipped, failed). The reward itself is paid by the caller in its next frame.
  void WatchRewardedVideo(Callback<> rewarded, Callback<> notRewarded);
  void LoadVideo();

  void PrimaryVideoLoaded() override;
  void PrimaryVideoFinished(bool isReward) override;
  void PrimaryVideoLoadFailed() override;
  void SecondaryVideoLoaded() override;
  void SecondaryVideoFinished() override;
  void SecondaryVideoLoadFailed() override;
  void SecondaryVideoSkipped() override;

  PrimaryNetworkAds* Primary() const { return _primaryNetworkAds.get(); }
  SecondaryNetworkAds* Secondary() const { return _secondaryNetworkAds.get(); }

 protected:
  void InitInAwake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Showing { None, Primary, Secondary };
  void FailOpenRequest(Showing network);

  std::unique_ptr<PrimaryNetworkAds> _primaryNetworkAds;
  std::unique_ptr<SecondaryNetworkAds> _secondaryNetworkAds;
  Callback<bool> _onWatchVideoCompleted;
  Callback<> _onWatchVideoFailed;
  Showing showing = Showing::None;  // the network that shows the open request's video
};
