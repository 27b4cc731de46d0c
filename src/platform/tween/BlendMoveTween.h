#pragma once
// A relative move that blends with other running moves of the same object: each step adds only
// the change since the previous step, so several moves (and direct placements) add up.
#include <functional>

#include "platform/math/Vec2.h"
#include "platform/tween/Tween.h"

class BlendMoveTween final : public Tween {
 public:
  using Getter = std::function<Vec2()>;
  using Setter = std::function<void(Vec2)>;

  BlendMoveTween(Object* target, Getter getter, Setter setter, Vec2 amount, float duration);

 protected:
  void Begin() override { applied = 0; }
  void Apply(float eased) override;

 private:
  Getter getter;
  Setter setter;
  Vec2 amount;
  float applied = 0;  // eased progress already added to the position
};
