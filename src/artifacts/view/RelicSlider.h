#pragma once
// On the exchange's slider: letting go of it refreshes the popup's exchange buttons.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class ExchangePopup;

class RelicSlider : public Component {
 public:
  Handle<ExchangePopup> exchangePopup;

  // The slider was let go.
  void OnPointerUp();

 protected:
  void Start() override;

 private:
  int listener = -1;
};
