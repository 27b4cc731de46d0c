#pragma once
// The effect of the gold rain: coins and golden drops falling over the board.
#include "boosters/view/PowerupParticle.h"

class GoldRainParticle : public PowerupParticle {
 public:
  void Activate(float powerupActivateTime) override {
    (void)powerupActivateTime;
    PlayEmitter();
  }
  void DeActivate() override { StopEmitter(); }
};
