/*
 * Listens for the slider's pointer-up from Start on and has the popup refresh its buttons; until
 * OnOpen sets exchangePopup, letting go does nothing.
 */
#include "artifacts/view/RelicSlider.h"

#include "artifacts/view/ExchangePopup.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

void RelicSlider::Start() {
  if (auto* slider = Owner().GetComponent<Slider>()) {
    Handle<RelicSlider> self(this);
    listener = slider->AddPointerUpListener([self](float) {
      if (self) self->OnPointerUp();
    });
  }
}

void RelicSlider::OnPointerUp() {
  if (ExchangePopup* popup = exchangePopup.Get()) popup->CheckButtonStatus();
}
