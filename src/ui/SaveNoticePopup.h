#pragma once
// A message about the save for the player (a game restored from a backup, an import done or
// refused, an export made), with one button that closes it.
#include <string>

#include "ui/Popup.h"

class SaveNoticePopup : public Popup {
 public:
  static constexpr const char* Path = "Popups/SaveNoticePopup";

  void OnOpen(const std::string& message);
  void OnOkButtonClick();

  static void RegisterTemplate();
};
