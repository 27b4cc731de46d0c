#pragma once
// The shop's exchange button: opens the relic exchange.
#include "platform/scene/Component.h"

class ExchangeButton : public Component {
 public:
  void ExchangeButtonClick();
  // Opens the exchange popup through the main menu (from this button or the relic counter).
  static void OpenExchangePopup();
};
