#pragma once
// Easing functions: plain float(float) on t in 0..1 giving 0 at 0 and 1 at 1 (back and elastic
// curves overshoot in between). One table, indexed by Ease.
#include "platform/tween/Ease.h"

class Easing {
 public:
  using Function = float (*)(float);
  static constexpr float BackOvershoot = 1.70158f;

  static Function Get(Ease ease);
  static float Evaluate(Ease ease, float t) { return Get(ease)(t); }
  static const char* Name(Ease ease);
};
