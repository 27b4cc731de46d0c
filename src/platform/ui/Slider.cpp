/*
 * Keeps a value in 0..1 and shows it through the anchors of the fill and handle objects. Pointer
 * presses and drags become a fraction of the slider's width and go through SetValue, which
 * notifies; SetValueWithoutNotify only stores and redraws.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

void Slider::SetValueWithoutNotify(float newValue) {
  value = std::clamp(newValue, 0.0f, 1.0f);
  Refresh();
}

void Slider::SetValue(float newValue) {
  const float clamped = std::clamp(newValue, 0.0f, 1.0f);
  // Compared after clamping, so 1.2 on a full slider is no change.
  if (clamped == value) return;
  SetValueWithoutNotify(clamped);
  onValueChanged.Notify(value);
}

void Slider::Refresh() {
  if (GameObject* f = fill.Get()) {
    RectTransform& t = f->Transform();
    t.SetAnchors({0, 0}, {value, 1});
    t.SetSizeDelta({0, 0});
    t.SetAnchoredPosition({0, 0});
  }
  if (GameObject* h = handle.Get()) {
    RectTransform& t = h->Transform();
    t.SetAnchors({value, 0}, {value, 1});
    // Only x is reset: the handle keeps its own size and vertical offset.
    t.SetAnchoredPosition({0, t.AnchoredPosition().y});
  }
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
  const RectTransform& t = Owner().Transform();
  const Rect rect = t.GetRect();
  if (rect.width <= 0) return;
  const Vec2 local = t.InverseTransformPoint(canvasPoint);
  // With rect.x -200 and width 400, a local x of 40 gives 0.6; points outside are clamped by
  // SetValue.
  SetValue((local.x - rect.x) / rect.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!interactable || !CanvasGroup::AllowsInteraction(&Owner())) return;
  SetFromPointer(eventData.position);
}

void Slider::OnPointerUp(PointerEventData&) {
  if (!interactable) return;
  onPointerUp.Notify(value);
}

void Slider::OnBeginDrag(PointerEventData& eventData) { OnDrag(eventData); }

void Slider::OnDrag(PointerEventData& eventData) {
  if (!interactable || !CanvasGroup::AllowsInteraction(&Owner())) return;
  SetFromPointer(eventData.position);
}
