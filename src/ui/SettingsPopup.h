#pragma once
// The settings popup: four switches (sound, music, vibration, night theme) that take effect and
// are stored at once, a rate button that opens the game's store page, and the feedback and
// follow buttons.
#include <string>

#include "platform/scene/Handle.h"
#include "ui/Popup.h"

class Image;

class SettingsPopup : public Popup {
 public:
  static constexpr const char* Path = "Popups/SettingsPopup";

  std::string rateButtonTweenId = "RateButtonTweenID";
  Handle<Image> soundButtonImage;
  Handle<Image> musicButtonImage;
  Handle<Image> vibrationButtonImage;
  Handle<Image> themeModeButtonImage;
  std::string enableSprite = "ui/toggle_on";
  std::string disableSprite = "ui/toggle_off";

  void OnOpen();
  void SoundButtonClick();
  void MusicButtonClick();
  void VibrationButtonClick();
  void ThemeModeButtonClick();
  void OnRateAppButtonClick();
  void OnCloseButtonClick();
  void OnFeedbackClick();
  void OnFollowClick();
  void PlaySoundButton();
  void PlayHidePopup();

  // Registers the popup's template under Path.
  static void RegisterTemplate();

 private:
  void ShowFace(const Handle<Image>& face, bool on) const;
};
