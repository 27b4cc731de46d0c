#pragma once
// A tween: time stepping (delay, loops, completion) kept apart from applying a value at an eased
// t in 0..1 (Apply). Made by the Tweens factory, which registers it with the TweenManager; the
// manager advances it once per frame from the frame after it was made. A tween bound to a target
// dies quietly (no callbacks) when the target is destroyed.
//
//   Tweens::ScaleTo(button, 1.2f, 0.05f)->SetEase(Ease::OutQuad).OnComplete([] { ... });
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Handle.h"
#include "platform/tween/Ease.h"

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  enum class LoopType { Restart, Yoyo };
  static constexpr int Endless = -1;
  static constexpr Ease DefaultEase = Ease::OutQuad;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease value);
  Tween& SetDelay(float seconds);
  // `count` plays in all (1 = once); Endless repeats until killed.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetId(std::string value);
  // Advances on real frame time, unaffected by the time scale.
  Tween& SetUnscaled(bool value);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);  // after every loop
  Tween& OnUpdate(std::function<void()> callback);        // after every applied step

  // Stops the tween; with `complete` it first jumps to its end and runs the completion callback.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause() { paused = true; }
  void Play() { paused = false; }

  bool IsActive() const { return active; }
  bool IsPaused() const { return paused; }
  bool IsPlaying() const { return active && !paused; }
  float Duration() const { return duration; }  // one loop, without the delay
  float Delay() const { return delay; }
  int Loops() const { return loops; }
  LoopType Looping() const { return loopType; }
  // Delay plus every loop; infinite when endless.
  float FullDuration() const;
  float Elapsed() const { return elapsed; }
  int CompletedLoops() const { return completedLoops; }
  Ease GetEase() const { return ease; }
  const std::string& Id() const { return id; }
  bool IsUnscaled() const { return unscaled; }
  bool HasTarget() const { return hasTarget; }
  bool IsBoundTo(const Object* object) const;
  // False once a bound target has been destroyed.
  bool TargetAlive() const { return !hasTarget || static_cast<bool>(target); }
  bool InSequence() const { return inSequence; }

  // Time stepping: the manager (or an owning sequence) moves the tween by frame time or to an
  // elapsed time measured from its creation, delay included. Returns false once it has ended.
  bool Advance(float deltaSeconds);
  void Goto(float elapsedSeconds);

 protected:
  Tween(float duration, Object* target);
  // The first step after the delay: capture start values.
  virtual void Begin() {}
  // The value at eased progress `eased` (0 = start, 1 = end; may overshoot).
  virtual void Apply(float eased) = 0;
  // Progress through one loop (0..1, already reversed on a yo-yo's way back); eases and applies.
  virtual void ApplyProgress(float progress);
  // Rewinds what a loop restart must reset (a sequence's callbacks).
  virtual void OnLoopRestart() {}

 private:
  friend class Sequence;
  // A loop and the part of it played (0..1).
  struct Position {
    int loop = 0;
    float progress = 1;
  };

  void Finish(bool runCallback);
  // Inside a sequence: places the tween at `elapsedSeconds` (delay included) without callbacks.
  void Place(float elapsedSeconds);
  void BeginOnce();
  // Moves to `elapsedSeconds` (delay included) and begins once past the first delay: the seconds
  // played since the delay, none while still in it.
  std::optional<float> Reach(float elapsedSeconds);
  // Where `played` seconds fall; past `count` loops (unless Endless) the end of the last one.
  Position Locate(float played, int count) const;
  // Applies a position, a yo-yo's odd loops on their way back, and announces the step.
  void Show(Position at);
  void RunCompleteCallback() {
    if (onComplete) onComplete();
  }

  float duration;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = DefaultEase;
  std::string id;
  bool unscaled = false;
  bool hasTarget = false;
  Handle<Object> target;
  std::function<void()> onComplete, onStepComplete, onUpdate;

  float elapsed = 0;
  int completedLoops = 0;
  bool begun = false;
  bool active = true;
  bool paused = false;
  bool inSequence = false;
};
