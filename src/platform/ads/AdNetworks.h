#pragma once
// The two ad networks the game can reach: the primary one (loads when asked) and the secondary
// one (manages its placement itself once started). Both are built-in networks until the app or a
// test installs others.
#include <memory>

#include "platform/ads/RewardedVideoNetwork.h"

class AdNetworks {
 public:
  static RewardedVideoNetwork& Primary();
  static RewardedVideoNetwork& Secondary();
  static void SetPrimary(std::unique_ptr<RewardedVideoNetwork> network);
  static void SetSecondary(std::unique_ptr<RewardedVideoNetwork> network);
  // Back to the built-in defaults on next use.
  static void Reset();
};
