#pragma once
// One ad network that serves rewarded videos. Its notifications may be raised on any thread by
// a real network; every network here delivers them through the main-thread queue.
#include <functional>
#include <string>

#include "platform/ads/VideoShowCallbacks.h"

class RewardedVideoNetwork {
 public:
  using LoadDone = std::function<void(bool loaded, const std::string& error)>;

  virtual ~RewardedVideoNetwork() = default;
  virtual const std::string& Name() const = 0;
  virtual bool IsSupported() const = 0;
  // Asks for a video for an ad unit (or, for networks that manage their placements, starts them
  // with the game's identifier); `done` reports whether one is loaded now.
  virtual void Load(const std::string& unitId, LoadDone done) = 0;
  virtual bool IsReady() const = 0;
  // Shows the loaded video; without one, `failed` is reported.
  virtual void Show(VideoShowCallbacks callbacks) = 0;
};
