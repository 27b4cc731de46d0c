/*
 * Gives graphics their default colour, hit test and bounds, and has the engine hooks installed
 * when one wakes.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/EngineHooks.h"

void Graphic::Awake() { EngineHooks::Ensure(); }

Color Graphic::DrawColor(const UiDrawContext& context) const {
  Color c = color * stateTint;
  c.a *= context.alpha;
  return c;
}

bool Graphic::HitTest(Vec2 canvasPoint) const {
  const RectTransform& t = Owner().Transform();
  // Tested in local space, so the hit follows the object's own transform.
  const Vec2 local = t.InverseTransformPoint(canvasPoint);
  return t.GetRect().Contains(local);
}

bool Graphic::DrawBounds(Rect& canvasBounds) const {
  canvasBounds = Owner().Transform().WorldRect();
  return true;
}
