#pragma once
// One flying reward icon: a straight eased flight to a point, or a curved one to a moving target.
// A new flight stops the one in progress.
#include <functional>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class GameObject;

class ObjFly : public Component {
 public:
  RoutineHandle coFly;

  Vec2 Position() const;
  void Position(Vec2 world);

  void FlyTo(Vec2 point, float duration, std::function<void()> callBack);
  void FlyTo(Handle<GameObject> target, float duration, std::function<void()> callBack, int index);
  void FlySlowDownTo(Vec2 point, float duration);

  // The ease-out cubic of every flight: (t - 1)^3 + 1.
  static float EaseOutCubic(float t);
  // The control point of a curved flight from `from` to `target` for icon `index`.
  static Vec2 CurveControlPoint(Vec2 from, Vec2 target, int index);

 private:
  void StopFlight();
  void EndFlight(const std::function<void()>& callBack);
  Routine Straight(Vec2 point, float duration, std::function<void()> callBack);
  Routine Curved(Handle<GameObject> target, float duration, std::function<void()> callBack, int index);

  bool inCallback = false;
};
