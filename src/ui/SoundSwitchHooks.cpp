/*
 * Hands out the table of sound callbacks and supplies its default action, which restarts the loop
 * of each booster whose active flag is set.
 */
#include "ui/SoundSwitchHooks.h"

#include "core/SectionSettings.h"
#include "services/SoundManager.h"
#include "session/GameSession.h"

SoundSwitchHooks& SoundSwitchHooks::Get() {
  if (GameSession* session = GameSession::Current()) return session->Views().Own<SoundSwitchHooks>();
  static SoundSwitchHooks outsideAGame;
  // Resetting on each call means a callback set outside a session is gone at the next Get.
  outsideAGame = SoundSwitchHooks{};
  return outsideAGame;
}

void SoundSwitchHooks::RestartActiveBoosterLoops() {
  SoundManager* sound = SoundManager::instance;
  if (!sound) return;
  if (SectionSettings::criticalBoostActivate) sound->PlayCriticalBoosterSound();
  if (SectionSettings::goldRainActivate) sound->PlayGoldRainSound();
  if (SectionSettings::ghostFarmerActivate) sound->PlayGhostFarmerSound();
}
