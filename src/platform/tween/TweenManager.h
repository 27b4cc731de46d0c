#pragma once
// Runs every registered tween once per frame in the engine's Tweens phase (the factory registers
// them). Tweens made during a step start advancing in the next frame; kills during the walk take
// effect at once (the tween stops) and the list is compacted after the walk.
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"

class Object;

class TweenManager {
 public:
  static void Add(TweenPtr tween);
  // One frame: scaled tweens by `deltaSeconds`, unscaled ones by `unscaledSeconds`.
  static void Advance(float deltaSeconds, float unscaledSeconds);

  // Kills every tween with this id / bound to this target. Returns how many were killed.
  static int Kill(const std::string& id, bool complete = false);
  static int KillTarget(const Object* target, bool complete = false);
  static void KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  static int ActiveCount();

  // Installs the frame hook into the engine (again after an engine reset).
  static void EnsureHooked();
  static void Clear();  // tests: drops every tween without callbacks

 private:
  static std::vector<TweenPtr>& Running();
  static std::vector<TweenPtr>& Pending();
};
