#pragma once
// Opens the level-up bonus popup when the player raises the level. The main menu connects the
// real opener; it shows the popup in a later frame and reads the bonus from the level current
// then. Until it is connected the request is logged.
class ILevelUpPopupOpener {
 public:
  virtual ~ILevelUpPopupOpener() = default;
  virtual void OpenLevelUpBonusPopup() = 0;

  // The opener in use, or null when none is connected.
  static ILevelUpPopupOpener* Instance();
  static void SetInstance(ILevelUpPopupOpener* opener);
};
