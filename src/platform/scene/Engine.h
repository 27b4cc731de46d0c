#pragma once
// The frame loop's engine side. One Step is one frame:
//   Input hooks (pointer dispatch) -> Start for new components -> Update in creation order ->
//   routines -> Tweens hooks -> scene load / end-of-frame destruction -> Draw hooks.
// The app pumps platform events before Step and presents after it; tests call Step directly.
#include <functional>

enum class FramePhase { Input, Tweens, Draw };

class Engine {
 public:
  using Hook = std::function<void()>;

  static Engine& Instance();

  void Step(float deltaSeconds);
  bool InFrame() const { return inFrame; }

  // Hooks run in the order added; removing one inside a walk takes effect after it.
  int AddHook(FramePhase phase, Hook hook);
  void RemoveHook(int id);

  // Application pause / resume (background): OnApplicationPause(paused) to every live component.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused; }

  // Asks the app to end after the current frame.
  void Quit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }
  // OnApplicationQuit to every live component, then every object is destroyed.
  void Shutdown();

  // Tests: destroys everything, clears hooks and scenes' state, resets frame time.
  void Reset();

 private:
  bool inFrame = false;
  bool paused = false;
  bool quitRequested = false;
};
