/*
 * Moves a content object by its anchored position, in answer to drags, the wheel, the normalized
 * setters and its own motion. Limits are worked out in the viewport's local space: ContentBounds
 * measures, and CalculateOffset turns a planned move into the correction it needs. Update glides
 * or springs the content while no drag is on, then finds moves by comparing positions, so the code
 * that moves the content does not notify. Corrections are added straight to the anchored position,
 * which relies on the content being a direct child of the viewport.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Turns an over-stretch into the smaller distance shown: it grows ever more slowly and stays below
// viewSize. 100 past the edge of a 500 view gives (1 - 1 / 1.11) * 500, about 50.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretching < 0 ? -1.0f : 1.0f;
  return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// A critically damped spring towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below from meeting a zero smoothing time.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step has reached or passed the target from the side it started on; landing
  // exactly there with no speed prevents swinging around it.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

}  // namespace

GameObject* ScrollRect::Viewport() const {
  if (GameObject* v = viewport.Get()) return v;
  return &Owner();
}

Rect ScrollRect::ViewBounds() const { return Viewport()->Transform().GetRect(); }

Rect ScrollRect::ContentBounds() const {
  GameObject* c = content.Get();
  if (!c) return {};
  const RectTransform& view = Viewport()->Transform();
  Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (Vec2 corner : c->Transform().GetWorldCorners()) {
    const Vec2 p = view.InverseTransformPoint(corner);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, spread about its pivot.
  const Rect viewRect = ViewBounds();
  const Vec2 pivot = c->Transform().Pivot();
  // A 300 high content in a 500 view grows by 200; with pivot y 1 all of it goes below, so a
  // top-pivoted short list rests at the top.
  for (int axis = 0; axis < 2; ++axis) {
    const float size = Axis(max, axis) - Axis(min, axis);
    const float viewSize = axis == 0 ? viewRect.width : viewRect.height;
    if (size < viewSize) {
      const float grow = viewSize - size;
      Axis(min, axis) -= grow * Axis(pivot, axis);
      Axis(max, axis) += grow * (1 - Axis(pivot, axis));
    }
  }
  return Rect::FromMinMax(min, max);
}

Vec2 ScrollRect::ContentPosition() const {
  GameObject* c = content.Get();
  return c ? c->Transform().AnchoredPosition() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) {
  GameObject* c = content.Get();
  if (!c) return;
  Vec2 current = c->Transform().AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  c->Transform().SetAnchoredPosition(position);
}

// The bounds are measured where the content is now, so delta must be relative to the present
// position. With a view of 0..500 and content at -700..500, a delta y of -50 puts the top at 450
// and the result is +50.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  Vec2 min = bounds.Min(), max = bounds.Max();
  if (horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    if (min.x > view.x) offset.x = view.x - min.x;
    else if (max.x < view.x + view.width) offset.x = view.x + view.width - max.x;
  }
  if (vertical) {
    min.y += delta.y;
    max.y += delta.y;
    if (max.y < view.y + view.height) offset.y = view.y + view.height - max.y;
    else if (min.y > view.y) offset.y = view.y - min.y;
  }
  return offset;
}

float ScrollRect::NormalizedAlong(int axis) const {
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const float viewMin = Axis(view.Min(), axis), contentMin = Axis(bounds.Min(), axis);
  const float hidden = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
  // With nothing hidden there is no range to divide by, so the answer is just one end or the
  // other.
  if (hidden <= 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
  return (viewMin - contentMin) / hidden;
}

void ScrollRect::SetNormalizedAlong(int axis, float value) {
  if (!content) return;
  if (!std::isfinite(value)) {
    // A position worked out from equal sizes (0 / 0) would throw the content out of sight.
    Log::Warning("ScrollRect: {} ignores the normalized position {}", Owner().Path(), value);
    return;
  }
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const float hidden = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
  // The inverse of NormalizedAlong: with 700 hidden, 0.2 puts the content's lower edge 140 before
  // the view's. The value is not clamped, and the move also works on an axis locked for dragging.
  const float wantedMin = Axis(view.Min(), axis) - value * hidden;
  const float delta = wantedMin - Axis(bounds.Min(), axis);
  if (std::abs(delta) < 0.001f) return;
  Vec2 position = content->Transform().AnchoredPosition();
  Axis(position, axis) += delta;
  content->Transform().SetAnchoredPosition(position);
  Axis(velocity, axis) = 0;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
  SetNormalizedAlong(0, value.x);
  SetNormalizedAlong(1, value.y);
}

Vec2 ScrollRect::PointerInViewport(Vec2 canvasPoint) const {
  return Viewport()->Transform().InverseTransformPoint(canvasPoint);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !content) return;
  // From where the finger went down, so the content keeps to the finger past the drag threshold.
  pointerStart = PointerInViewport(eventData.pressPosition);
  contentStart = ContentPosition();
  velocity = {};
  dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging || !IsActiveAndEnabled() || !content) return;
  const Vec2 pointerDelta = PointerInViewport(eventData.position) - pointerStart;
  Vec2 position = contentStart + pointerDelta;
  // Position is rebuilt from the drag's start on each event, so earlier corrections do not add up;
  // the offset needs the step from the current place instead.
  const Vec2 offset = CalculateOffset(position - ContentPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    // The offset has already pulled the content back to the edge; taking off the damped part,
    // which has the same sign, leaves it partly over-stretched. An offset of -100 in a 500 view
    // ends about 50 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !content) return;
  Vec2 delta = eventData.scrollDelta;
  delta.y = -delta.y;  // the wheel turned up shows what is above: the content moves down
  if (vertical && !horizontal) {
    // With one free axis the stronger wheel direction drives it, so a sideways wheel still scrolls
    // a vertical list: (3, -1) becomes (0, 3).
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 position = ContentPosition() + delta * scrollSensitivity;
  // Elastic content may pass the edge here; Update springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
  SetContentPosition(position);
}

// Without this the first Update could report the starting position as a move.
void ScrollRect::Start() { previousPosition = ContentPosition(); }

void ScrollRect::OnDisable() {
  // A drag cut short by disabling must not stay marked, or Update would go on skipping the glide
  // and spring.
  dragging = false;
  velocity = {};
}

void ScrollRect::Update() {
  if (!content) return;
  const float dt = Time::UnscaledDeltaTime();
  const Vec2 offset = CalculateOffset({});
  if (!dragging && dt > 0 && (offset != Vec2{} || velocity != Vec2{})) {
    Vec2 position = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
        Axis(velocity, axis) = 0;
        continue;
      }
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        float speed = Axis(velocity, axis);
        Axis(position, axis) =
            SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed, elasticity, dt);
        if (std::abs(speed) < 1) speed = 0;
        Axis(velocity, axis) = speed;
      } else if (inertia) {
        // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 falls
        // to 135 after a second, however many frames that took. Below 1 it stops.
        Axis(velocity, axis) *= std::pow(decelerationRate, dt);
        if (std::abs(Axis(velocity, axis)) < 1) Axis(velocity, axis) = 0;
        Axis(position, axis) += Axis(velocity, axis) * dt;
      } else {
        Axis(velocity, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
    SetContentPosition(position);
  }
  const Vec2 now = ContentPosition();
  if (dragging && inertia && dt > 0) {
    const Vec2 measured = (now - previousPosition) / dt;
    // Blends in the measured speed so that one uneven frame does not decide the release: a 0.02 s
    // frame counts for a fifth, one of 0.1 s or more replaces the old value.
    velocity = velocity + (measured - velocity) * std::min(1.0f, dt * 10);
  }
  if (now != previousPosition) {
    // Stored before notifying, so a move made by a listener is seen as a new change in the next
    // Update.
    previousPosition = now;
    onValueChanged.Notify(NormalizedPosition());
  }
}
