/*
 * Applies the stored volumes to the sound manager when the component starts, and publishes the
 * options for the state dump from Awake until OnDestroy.
 */
#include "ui/PlayerOptionsLink.h"

#include <nlohmann/json.hpp>

#include "core/PlayerOptions.h"
#include "platform/automation/StateDump.h"
#include "services/SoundManager.h"

void PlayerOptionsLink::Awake() {
  // Stored and applied volumes are listed side by side so that a difference shows; the applied
  // ones read 0 without a sound manager. The callback captures nothing, so it does not depend on
  // this component.
  StateDump::Register("options", [] {
    return nlohmann::json{{"notation", PlayerOptions::NotationName(PlayerOptions::NumberNotation())},
                          {"musicVolume", PlayerOptions::MusicVolume()},
                          {"effectsVolume", PlayerOptions::EffectsVolume()},
                          {"reducedMotion", PlayerOptions::ReducedMotion()},
                          {"appliedMusicVolume", SoundManager::instance ? SoundManager::instance->volSound : 0.0f},
                          {"appliedEffectsVolume", SoundManager::instance ? SoundManager::instance->volSFX : 0.0f}};
  });
}

void PlayerOptionsLink::Start() {
  if (SoundManager::instance)
    SoundManager::instance->SetVolumes(PlayerOptions::MusicVolume(), PlayerOptions::EffectsVolume());
}

void PlayerOptionsLink::OnDestroy() { StateDump::Unregister("options"); }
