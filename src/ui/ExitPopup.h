#pragma once
// The quit question the back key opens: Yes plans the reminder for players who leave, saves the
// whole game and quits; No closes it.
#include "ui/Popup.h"

class ExitPopup : public Popup {
 public:
  static constexpr const char* Path = "Popups/ExitPopup";

  void OnOpen();
  void OnYesButtonClick();
  void OnNoButtonClick();
  void PlaySoundButtonClick();
  void PlayHidePopup();

  // Registers the popup's template under Path.
  static void RegisterTemplate();
};
