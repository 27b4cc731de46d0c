#pragma once
// The video-waiting overlay: covers the screen while the ad networks get a few seconds to bring
// a video, then lets the caller show it or tells it that none came. Without a connection it asks
// the player to check the network at once.
#include "core/Callback.h"
#include "core/Singleton.h"

class GameObject;
class LoadingVideo;

class ControlLoadingVideo : public Singleton<ControlLoadingVideo> {
 public:
  int timeShowNotConnectNetwork = 3;
  int timeShowLoading = 4;
  int timeShowLoadingFailed = 3;
  GameObject* loadingVideoObject = nullptr;
  LoadingVideo* LoadingVideoScript = nullptr;

  // Runs exactly one of the two later.
  void Show(Callback<> showVideoContinue, Callback<> failed);
  // Only while the overlay shows: hides it, runs `complete`, stops the pending timer.
  void Hide(Callback<> complete);

  bool IsShowing() const;

  // Builds the controller with its overlay (hidden) and the three messages, as a root object.
  static ControlLoadingVideo* Create();

 private:
  Routine WaitForVideo(Callback<> showVideoContinue, Callback<> failed);
  Routine HideAfter(float seconds, Callback<> complete);

  RoutineHandle _delayRoutine;
};
