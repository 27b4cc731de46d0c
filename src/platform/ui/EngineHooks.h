#pragma once
// Wires the UI toolkit, input and tweens into the engine: the Input, Tweens and Draw frame hooks,
// the platform event handler and the pointer script commands. Ensure is cheap and called by
// everything that needs the wiring (a canvas waking, a tween being made); it notices when the
// engine, the event hub or the command registry dropped a hook (a reset) and installs it again.
class EngineHooks {
 public:
  static void Ensure();
};
