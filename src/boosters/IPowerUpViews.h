#pragma once
// What an active booster asks of the screen: the board's auto-tap, the particle effects, the
// activation bars, the bar buttons and the booster badge. The booster panel's view manager
// answers while it lives; without it the boosters still switch their flags and announce.
#include "boosters/PowerUpType.h"

class IPowerUpViews {
 public:
  virtual ~IPowerUpViews() = default;
  virtual void ActivateGoldRain() = 0;
  virtual void DeActivateGoldRain() = 0;
  // The effect of the booster of `type`, shown for `seconds` (or until stopped).
  virtual void ActivateParticle(PowerUpType type, float seconds) = 0;
  virtual void DeActivateParticle(PowerUpType type) = 0;
  // Every bar button refreshes (a reload video made them all ready).
  virtual void OnWatchVideoCompleted() = 0;
  // The activation bars attach to the active periods that run.
  virtual void StartWaittingActivators() = 0;
  virtual void UpdateBoosterNotification(bool show) = 0;
};
