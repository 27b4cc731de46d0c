#pragma once
// A scroll view: a content object (a child of the viewport) moved inside the viewport's
// rectangle by drags, the mouse wheel and code. Vertical and/or horizontal; movement clamped,
// elastic (springs back after over-scrolling) or unrestricted; inertia after a release.
// Normalized position: 0 = left / bottom, 1 = right / top. Drags that start on child controls
// reach it because it handles drags and they do not; views that handle drags themselves can
// pass them on by calling OnBeginDrag / OnDrag / OnEndDrag.
#include "platform/input/IBeginDragHandler.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IEndDragHandler.h"
#include "platform/input/IScrollHandler.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/ListenerList.h"

class GameObject;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  GameObject* Content() const { return content.Get(); }
  void SetContent(GameObject* object) { content = Handle<GameObject>(object); }
  // The visible area; its own object unless set.
  GameObject* Viewport() const;
  void SetViewport(GameObject* object) { viewport = Handle<GameObject>(object); }
  bool Horizontal() const { return horizontal; }
  bool Vertical() const { return vertical; }
  void SetHorizontal(bool value) { horizontal = value; }
  void SetVertical(bool value) { vertical = value; }
  MovementType Movement() const { return movementType; }
  void SetMovementType(MovementType value) { movementType = value; }
  float Elasticity() const { return elasticity; }
  void SetElasticity(float seconds) { elasticity = seconds; }
  bool Inertia() const { return inertia; }
  void SetInertia(bool value) { inertia = value; }
  // Share of the velocity left after one second.
  void SetDecelerationRate(float value) { decelerationRate = value; }
  void SetScrollSensitivity(float value) { scrollSensitivity = value; }
  Vec2 Velocity() const { return velocity; }
  void SetVelocity(Vec2 value) { velocity = value; }
  void StopMovement() { velocity = {}; }
  bool IsDragging() const { return dragging; }

  Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 value);
  float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
  float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(0, value); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(1, value); }

  // Notified (with the normalized position) in the frame step after the content moved.
  int AddValueChangedListener(std::function<void(Vec2)> listener) { return onValueChanged.Add(std::move(listener)); }
  void RemoveValueChangedListener(int id) { onValueChanged.Remove(id); }

  // The viewport's rectangle and the content's bounds, both in the viewport's local space.
  Rect ViewBounds() const;
  Rect ContentBounds() const;

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  float NormalizedAlong(int axis) const;
  void SetNormalizedAlong(int axis, float value);
  // What must be added to a content move by `delta` to keep it within bounds (zero when free).
  Vec2 CalculateOffset(Vec2 delta) const;
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);
  Vec2 PointerInViewport(Vec2 canvasPoint) const;

  Handle<GameObject> content, viewport;
  bool horizontal = false, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;

  Vec2 velocity;
  bool dragging = false;
  Vec2 pointerStart, contentStart;
  Vec2 previousPosition;
  ListenerList<Vec2> onValueChanged;
};
