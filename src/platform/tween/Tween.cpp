/*
 * Turns elapsed seconds into a loop, a progress and callbacks. Advance adds frame time and hands
 * the sum to Goto; Reach takes off the delay and begins the tween, Locate finds the loop and its
 * progress, and Show applies them. Goto also counts finished loops and ends the tween, while Place
 * only shows a position. Callbacks may kill the tween, so Goto checks active again after running
 * them.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Easing.h"

Tween::Tween(float duration, Object* targetObject) : duration(std::max(0.0f, duration)) {
  if (targetObject) {
    // Kept apart from the handle, so a tween made without a target is not taken for one whose
    // target was destroyed.
    hasTarget = true;
    target = Handle<Object>(targetObject);
  }
}

Tween& Tween::SetEase(Ease value) {
  ease = value;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  // Any negative count means endless, and 0 is raised to 1.
  loops = count < 0 ? Endless : std::max(1, count);
  loopType = type;
  return *this;
}
Tween& Tween::SetId(std::string value) {
  id = std::move(value);
  return *this;
}
Tween& Tween::SetUnscaled(bool value) {
  unscaled = value;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate = std::move(callback);
  return *this;
}

float Tween::FullDuration() const {
  if (loops == Endless) return std::numeric_limits<float>::infinity();
  return delay + duration * static_cast<float>(loops);
}

bool Tween::IsBoundTo(const Object* object) const { return hasTarget && object && target.Get() == object; }

bool Tween::Advance(float deltaSeconds) {
  if (!active) return false;
  // Tested before the pause, so a paused tween also ends once its target is gone.
  if (!TargetAlive()) {
    active = false;
    return false;
  }
  if (paused) return true;
  Goto(elapsed + std::max(0.0f, deltaSeconds));
  return active;
}

void Tween::ApplyProgress(float progress) { Apply(Easing::Evaluate(ease, progress)); }

void Tween::Goto(float elapsedSeconds) {
  if (!active) return;
  const std::optional<float> played = Reach(elapsedSeconds);
  if (!played) return;
  const bool ended = loops != Endless && *played >= duration * static_cast<float>(loops);
  const Position at = Locate(*played, loops);

  // Every loop left since the last step ends at its turning point and is announced.
  const int finishedLoops = ended ? loops : at.loop;
  // A long step may finish several loops: with duration 1, going from 0.9 to 2.2 applies and
  // announces two loop ends, then Show applies 0.2 of the third.
  while (completedLoops < finishedLoops) {
    const bool leavingBackwards = loopType == LoopType::Yoyo && completedLoops % 2 == 1;
    ApplyProgress(leavingBackwards ? 0.0f : 1.0f);
    ++completedLoops;
    if (onStepComplete) onStepComplete();
    if (!active) return;
    // Skipped only after the last loop of an ended tween, which has nothing left to replay.
    if (completedLoops < finishedLoops || !ended)
      if (loopType == LoopType::Restart) OnLoopRestart();
  }
  if (ended) {
    if (onUpdate) onUpdate();
    if (active) Finish(true);
    return;
  }
  Show(at);
}

void Tween::Kill(bool complete) {
  if (!active) return;
  if (complete && TargetAlive()) {
    // FullDuration is infinite here, so Goto could not reach it.
    if (loops == Endless) {
      // An endless tween completes at the end of the loop it is in.
      BeginOnce();
      ApplyProgress(loopType == LoopType::Yoyo && completedLoops % 2 == 1 ? 0.0f : 1.0f);
      Finish(true);
      return;
    }
    Goto(FullDuration());
    // Goto normally finishes the tween, but taking the delay off again can round to just short of
    // the end.
    if (active) Finish(true);
    return;
  }
  Finish(false);
}

void Tween::Finish(bool runCallback) {
  // Cleared before the callback, so a Kill from inside it returns at once.
  active = false;
  if (runCallback && onComplete) {
    auto callback = std::move(onComplete);
    callback();
  }
}

void Tween::Place(float elapsedSeconds) {
  if (const std::optional<float> played = Reach(elapsedSeconds)) Show(Locate(*played, loops == Endless ? 1 : loops));
}

void Tween::BeginOnce() {
  if (begun) return;
  begun = true;
  Begin();
}

std::optional<float> Tween::Reach(float elapsedSeconds) {
  elapsed = std::max(0.0f, elapsedSeconds);
  // Once begun, a time inside the delay counts as 0 played and shows the start again.
  if (elapsed < delay && !begun) return std::nullopt;
  BeginOnce();
  return std::max(0.0f, elapsed - delay);
}

Tween::Position Tween::Locate(float played, int count) const {
  // Comes before the zero-length test, so a finite tween of no duration lands on its last loop's
  // end.
  if (count != Endless && played >= duration * static_cast<float>(count)) return {count - 1, 1};
  if (duration <= 0) return {};
  const int loop = static_cast<int>(std::floor(played / duration));
  // With duration 2, 5 seconds played give loop 2 and progress 0.5.
  return {loop, (played - static_cast<float>(loop) * duration) / duration};
}

void Tween::Show(Position at) {
  const bool backwards = loopType == LoopType::Yoyo && at.loop % 2 == 1;
  ApplyProgress(backwards ? 1 - at.progress : at.progress);
  if (onUpdate) onUpdate();
}
