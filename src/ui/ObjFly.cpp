/*
 * Moves an icon frame by frame in a routine, converting between canvas and world positions at each
 * step. Both flights share the easing, finish exactly on their end point and then call back
 * through EndFlight, from where the next flight may start.
 */
#include "ui/ObjFly.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/WorldCamera.h"

namespace {
constexpr float CurveSideFactor = 1.25f;

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

Vec2 WorldPositionOf(const GameObject& object) { return WorldCamera::CanvasToWorld(object.Transform().Position()); }
}  // namespace

// Icons live on the interface canvas; their flights are worked out in world units, so that the
// scatter and the curve keep their size whatever the canvas.
Vec2 ObjFly::Position() const { return WorldPositionOf(Owner()); }

void ObjFly::Position(Vec2 world) { Owner().Transform().SetPosition(WorldCamera::WorldToCanvas(world)); }

float ObjFly::EaseOutCubic(float t) {
  // Fast at first, slow at the end: half the time covers 0.875 of the way.
  const float u = t - 1;
  return u * u * u + 1;
}

Vec2 ObjFly::CurveControlPoint(Vec2 from, Vec2 target, int index) {
  // Odd and even indices bend to opposite sides. From (0, 0) to (4, 6), index 1 gives (-5, 4) and
  // index 0 gives (5, 4).
  const float side = index % 2 == 1 ? -CurveSideFactor : CurveSideFactor;
  return {(target.x + from.x) * side, (from.y + target.y) * 2.0f / 3.0f};
}

void ObjFly::StopFlight() {
  // A flight's own callback may start the next flight; the ending one is not stopped from inside.
  if (!inCallback) coFly.Stop();
}

void ObjFly::EndFlight(const std::function<void()>& callBack) {
  if (!callBack) return;
  inCallback = true;
  callBack();
  inCallback = false;
}

void ObjFly::FlyTo(Vec2 point, float duration, std::function<void()> callBack) {
  StopFlight();
  coFly = StartRoutine(Straight(point, duration, std::move(callBack)));
}

void ObjFly::FlySlowDownTo(Vec2 point, float duration) { FlyTo(point, duration, nullptr); }

void ObjFly::FlyTo(Handle<GameObject> target, float duration, std::function<void()> callBack, int index) {
  StopFlight();
  coFly = StartRoutine(Curved(target, duration, std::move(callBack), index));
}

Routine ObjFly::Straight(Vec2 point, float duration, std::function<void()> callBack) {
  const Vec2 start = Position();
  float t = 0;
  while (true) {
    co_await NextFrame();
    t += Time::DeltaTime();
    // Leaving before the division also makes a zero duration land on the first frame.
    if (t >= duration) break;
    Position(Lerp(start, point, std::clamp(EaseOutCubic(t / duration), 0.0f, 1.0f)));
  }
  Position(point);
  EndFlight(callBack);
}

Routine ObjFly::Curved(Handle<GameObject> target, float duration, std::function<void()> callBack, int index) {
  const Vec2 start = Position();
  // With no target the flight ends where it began. The control point is fixed here, while the end
  // is read anew each frame; if the target disappears, the last known end is kept.
  Vec2 end = target ? WorldPositionOf(*target) : start;
  const Vec2 control = CurveControlPoint(start, end, index);
  float t = 0;
  while (true) {
    co_await NextFrame();
    t += Time::DeltaTime();
    if (target) end = WorldPositionOf(*target);
    if (t >= duration) break;
    const float e = EaseOutCubic(t / duration);
    // Three nested blends make a quadratic Bezier curve.
    Position(Lerp(Lerp(start, control, e), Lerp(control, end, e), e));
  }
  Position(end);
  EndFlight(callBack);
}
