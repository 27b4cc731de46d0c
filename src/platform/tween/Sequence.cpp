/*
 * Plays child tweens and callbacks on one timeline. The building methods store items with a start
 * and a length and stretch duration to the latest end; ApplyProgress turns progress into a time
 * and places the children there itself. An item's fired flag keeps its callback from running again
 * until OnLoopRestart clears it.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Easing.h"

// Another ease would bend the whole timeline, callback times included.
Sequence::Sequence(Object* target) : Tween(0, target) { SetEase(Ease::Linear); }

void Sequence::Extend(float end) { duration = std::max(duration, end); }

void Sequence::Add(float start, TweenPtr tween) {
  if (!tween) return;
  tween->inSequence = true;
  float length = tween->FullDuration();
  if (!std::isfinite(length)) length = tween->Delay() + tween->Duration();  // an endless child plays once
  items.push_back({start, length, std::move(tween), nullptr, false});
  lastStart = start;
  Extend(start + length);
}

Sequence& Sequence::Append(TweenPtr tween) {
  Add(duration, std::move(tween));
  return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
  // After appending tweens of 2 s and 1 s, a joined one starts at 2. Callbacks leave lastStart
  // alone, so Join skips over them.
  Add(lastStart, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenPtr tween) {
  Add(std::max(0.0f, atSeconds), std::move(tween));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Taken before the gap is added, so a Join after an interval starts where the interval starts.
  lastStart = duration;
  Extend(duration + std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  items.push_back({std::max(0.0f, atSeconds), 0, nullptr, std::move(callback), false});
  Extend(atSeconds);
  return *this;
}

void Sequence::OnLoopRestart() {
  for (auto& item : items) item.fired = false;
}

void Sequence::ApplyProgress(float progress) {
  const float time = Easing::Evaluate(GetEase(), progress) * duration;
  // Children later than `time` that already played go back to their start, latest first; then
  // every reached child is placed, earliest first, so the earliest value wins on a rewind.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->tween && it->start > time && it->tween->begun && it->tween->TargetAlive()) it->tween->Place(0);
  for (auto& item : items) {
    if (item.start > time) continue;
    const bool reachedEnd = time >= item.start + item.length;
    if (item.tween) {
      Tween& child = *item.tween;
      if (!child.TargetAlive() || !child.active) continue;
      // Capped at its length, so a child overtaken in one long frame still lands on its end.
      child.Place(std::min(time - item.start, item.length));
      if (reachedEnd && !item.fired) {
        item.fired = true;
        child.RunCompleteCallback();
      }
    } else if (!item.fired) {
      item.fired = true;
      auto callback = item.callback;  // a copy: the callback may kill the sequence
      callback();
    }
    // A callback may have ended the sequence; the remaining items are then left untouched.
    if (!IsActive()) return;
  }
}
