#pragma once
// The effect of a timed booster over the board: plays from its activation until it ends.
#include "boosters/PowerUpType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class ParticleEmitter;

class PowerupParticle : public Component {
 public:
  PowerUpType powerUpType = PowerUpType::GoldRain;
  Handle<ParticleEmitter> particle;

  // The length is given but the effect plays until DeActivate.
  virtual void Activate(float powerupActivateTime) { (void)powerupActivateTime; }
  virtual void DeActivate() {}

 protected:
  // The emitter with its children: switched on and played / stopped.
  void PlayEmitter();
  void StopEmitter();
};
