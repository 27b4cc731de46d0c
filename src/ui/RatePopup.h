#pragma once
// The rating prompt's popup: the rate button opens the game's store page and the prompt never
// comes back; "Later" closes it.
#include "ui/Popup.h"

class RatePopup : public Popup {
 public:
  static constexpr const char* Path = "Popups/RatePopup";

  void OnOpen();
  void OnRateButtonClick();
  void OnLaterButtonClick();
  void PlaySoundButtonClick();
  void PlayHidePopup();

  // Registers the popup's template under Path.
  static void RegisterTemplate();
};
