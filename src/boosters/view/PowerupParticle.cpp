/*
 * Gives derived effects a shared way to start and stop their emitter, activating its object first
 * when it is inactive in the hierarchy.
 */
#include "boosters/view/PowerupParticle.h"

#include "platform/effects/ParticleEmitter.h"
#include "platform/scene/GameObject.h"

void PowerupParticle::PlayEmitter() {
  ParticleEmitter* emitter = particle.Get();
  if (!emitter) return;
  if (!emitter->Owner().ActiveInHierarchy()) emitter->Owner().SetActive(true);
  emitter->Play(true);
}

void PowerupParticle::StopEmitter() {
  if (ParticleEmitter* emitter = particle.Get()) emitter->Stop(true);
}
