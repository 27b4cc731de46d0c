/*
 * Turns the booster events into sound loops. The events carry no booster, so both handlers read
 * the three activity flags in SectionSettings and bring every loop in line with them; the flags
 * must therefore be up to date before an event is sent. The listener is registered from Start to
 * OnDestroy, and as the session's instance from Awake, so that RestartLoops can reach it.
 */
#include "boosters/view/BoosterSoundListener.h"

#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "services/SoundManager.h"
#include "session/GameEvents.h"

void BoosterSoundListener::Awake() { BindInstance(this); }

void BoosterSoundListener::Start() {
  GameEvents::AddListener(EventName::Booster_Activate, Callback<>(this, &BoosterSoundListener::OnSoundBooster));
  GameEvents::AddListener(EventName::Booster_Deactivate, Callback<>(this, &BoosterSoundListener::OnBoosterDeactivate));
}

void BoosterSoundListener::OnDestroy() {
  // Removal works by an equal callback, so object and method must match those given in Start.
  GameEvents::RemoveListener(EventName::Booster_Activate, Callback<>(this, &BoosterSoundListener::OnSoundBooster));
  GameEvents::RemoveListener(EventName::Booster_Deactivate,
                             Callback<>(this, &BoosterSoundListener::OnBoosterDeactivate));
  UnbindInstance(this);
}

void BoosterSoundListener::OnSoundBooster() {
  SoundManager* sound = SoundManager::instance;
  // Without a sound manager the event is dropped; nothing is queued for later.
  if (!sound) return;
  // Separate tests, not a chain, because boosters can overlap: firing gold rain during a critical
  // boost asks for both loops.
  if (SectionSettings::criticalBoostActivate) sound->PlayCriticalBoosterSound();
  if (SectionSettings::goldRainActivate) sound->PlayGoldRainSound();
  if (SectionSettings::ghostFarmerActivate) sound->PlayGhostFarmerSound();
}

void BoosterSoundListener::OnBoosterDeactivate() {
  SoundManager* sound = SoundManager::instance;
  if (!sound) return;
  // Stops only what has ended, so a booster that is still active keeps its loop when another one
  // runs out.
  if (!SectionSettings::criticalBoostActivate) sound->StopCriticalBooster();
  if (!SectionSettings::goldRainActivate) sound->StopRainBooster();
  if (!SectionSettings::ghostFarmerActivate) sound->StopGhostFarmerBooster();
}

void BoosterSoundListener::RestartLoops() {
  if (BoosterSoundListener* listener = Instance()) listener->OnSoundBooster();
}
