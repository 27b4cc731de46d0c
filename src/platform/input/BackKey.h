#pragma once
// The device's back key (Escape on desktop, the Android back key): subscribers hear every press,
// in the Input phase of the frame after it.
#include <SDL.h>

#include <functional>

class BackKey {
 public:
  static int AddListener(std::function<void()> listener);
  static void RemoveListener(int id);
  static void HandleEvent(const SDL_Event& event);  // queues a press
  static void Process();                            // notifies queued presses
  static void Press();                              // a press from code (queued the same way)
  static void Reset();                              // tests
};
