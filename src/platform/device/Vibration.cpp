/*
 * Requests are recorded first and then played as rumble on the first haptic device, which is
 * opened on first need and kept in one shared state. Vibrate and HasDevice both go through
 * OpenHaptic, so either may trigger the probe. Shutdown closes the device and lets a later call
 * probe again, while the request record stays until ResetRecord.
 */
#include "platform/device/Vibration.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace {
struct HapticState {
  bool probed = false;
  SDL_Haptic* haptic = nullptr;
  int requests = 0;
  int32_t lastMilliseconds = 0;
};

HapticState& State() {
  static HapticState state;
  return state;
}

SDL_Haptic* OpenHaptic() {
  HapticState& state = State();
  if (state.probed) return state.haptic;
  // Set before the attempt, so a failure is remembered too: later calls return null without asking
  // SDL again.
  state.probed = true;
  if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Info("No haptics: {}", SDL_GetError());
    return nullptr;
  }
  if (SDL_NumHaptics() < 1) return nullptr;
  SDL_Haptic* haptic = SDL_HapticOpen(0);
  if (!haptic) return nullptr;
  if (SDL_HapticRumbleInit(haptic) != 0) {
    SDL_HapticClose(haptic);
    return nullptr;
  }
  state.haptic = haptic;
  return haptic;
}
}  // namespace

void Vibration::Vibrate(int32_t milliseconds) {
  if (milliseconds <= 0) return;
  HapticState& state = State();
  state.requests++;
  state.lastMilliseconds = milliseconds;
  if (SDL_Haptic* haptic = OpenHaptic()) SDL_HapticRumblePlay(haptic, 0.75f, static_cast<Uint32>(milliseconds));
}

bool Vibration::HasDevice() { return OpenHaptic() != nullptr; }

int Vibration::RequestCount() { return State().requests; }

int32_t Vibration::LastMilliseconds() { return State().lastMilliseconds; }

void Vibration::ResetRecord() {
  State().requests = 0;
  State().lastMilliseconds = 0;
}

void Vibration::Shutdown() {
  HapticState& state = State();
  if (state.haptic) SDL_HapticClose(state.haptic);
  state.haptic = nullptr;
  state.probed = false;
}
