#pragma once
// The built-in network's full-screen video: an animated sponsor card with a countdown and a close
// button that appears after a few seconds. Closing before the countdown ends is a skip; at the
// end the video closes by itself as watched.
#include <functional>
#include <string>

#include "platform/ads/VideoPlayer.h"
#include "platform/scene/Component.h"

class Button;
class GameObject;
class Label;

class RewardedVideoOverlay : public Component, public VideoPlayer {
 public:
  float closeButtonDelay = 5;

  void Play(const std::string& networkName, float seconds, std::function<void(bool watchedToEnd)> done) override;
  bool IsPlaying() const { return static_cast<bool>(pending); }
  float Remaining() const { return remaining; }
  // The close button's handler.
  void OnClose();

  GameObject* videoPanel = nullptr;
  GameObject* sponsorCard = nullptr;
  Label* sponsorLabel = nullptr;
  Label* countdownLabel = nullptr;
  GameObject* closeButton = nullptr;

  // Builds the overlay (hidden) on a root object that survives scene loads, and installs it as
  // the video player of the built-in networks.
  static RewardedVideoOverlay* Create();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine Run(float seconds);
  void Finish(bool watchedToEnd);

  std::function<void(bool)> pending;
  float remaining = 0;
  RoutineHandle running;
};
