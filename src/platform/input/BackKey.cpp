/*
 * Counts back key presses as they arrive and notifies the listeners once for each when Process
 * runs. HandleEvent and Press only add to the count.
 */
#include "platform/input/BackKey.h"

#include "platform/ui/ListenerList.h"

namespace {
ListenerList<>& Listeners() {
  static ListenerList<> listeners;
  return listeners;
}
int pendingPresses = 0;
}  // namespace

int BackKey::AddListener(std::function<void()> listener) { return Listeners().Add(std::move(listener)); }
void BackKey::RemoveListener(int id) { Listeners().Remove(id); }

void BackKey::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat) return;
  if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) Press();
}

void BackKey::Press() { ++pendingPresses; }

void BackKey::Process() {
  while (pendingPresses > 0) {
    // Lowered before notifying, so a listener that calls Press adds one more round to this same
    // loop.
    --pendingPresses;
    Listeners().Notify();
  }
}

void BackKey::Reset() {
  Listeners().Clear();
  pendingPresses = 0;
}
