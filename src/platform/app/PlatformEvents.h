#pragma once
// SDL events as the app pumps them, handed to the engine's subsystems (input, text entry,
// window changes). Scripts inject synthetic events that are dispatched with the next pump,
// through the same path as real ones.
#include <SDL.h>

#include <functional>

class PlatformEvents {
 public:
  using Handler = std::function<void(const SDL_Event&)>;

  static int AddHandler(Handler handler);
  static void RemoveHandler(int id);
  // Every handler, in the order added; handlers added or removed meanwhile count from the next event.
  static void Dispatch(const SDL_Event& event);
  // Queued until the next DispatchInjected (the app calls it right after pumping SDL's queue).
  static void Inject(const SDL_Event& event);
  static void DispatchInjected();
  static void Clear();  // tests
};
