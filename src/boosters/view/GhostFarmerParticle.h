#pragma once
// The effect of the ghost farmer: ghosts and hats rising over the board.
#include "boosters/view/PowerupParticle.h"

class GhostFarmerParticle : public PowerupParticle {
 public:
  void Activate(float powerupActivateTime) override {
    (void)powerupActivateTime;
    PlayEmitter();
  }
  void DeActivate() override { StopEmitter(); }
};
