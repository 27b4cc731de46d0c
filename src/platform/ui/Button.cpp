/*
 * Keeps a button's flags and the tint of its target graphic in step. The setters and pointer
 * handlers change a flag and then call ApplyTint, which works the tint out afresh from the flags
 * and the canvas groups above. Clicks reach the listeners through Click.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

void Button::SetInteractable(bool value) {
  interactable = value;
  if (!value) pressed = false;
  ApplyTint();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(&Owner()); }

Graphic* Button::TargetGraphic() const {
  if (hasTarget) return target.Get();
  return Owner().GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  // The old graphic gets its normal tint back first: ApplyTint reaches only the current target and
  // would leave the old one greyed or pressed.
  if (Graphic* old = TargetGraphic()) old->SetStateTint(NormalTint);
  hasTarget = true;
  target = Handle<Graphic>(graphic);
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* graphic = TargetGraphic();
  if (!graphic) return;
  if (!IsInteractable()) graphic->SetStateTint(DisabledTint);
  else graphic->SetStateTint(pressed ? PressedTint : NormalTint);
}

void Button::OnDisable() {
  pressed = false;
  ApplyTint();
}

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Notify();
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }
