#pragma once
// The effect of the critical boost: sparks over the board.
#include "boosters/view/PowerupParticle.h"

class CriticalBoostParticle : public PowerupParticle {
 public:
  void Activate(float powerupActivateTime) override {
    (void)powerupActivateTime;
    PlayEmitter();
  }
  void DeActivate() override { StopEmitter(); }
};
