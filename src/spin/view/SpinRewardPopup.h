#pragma once
// The prize of a spin: its picture (in the card frame for a card), title and description. The
// claim button grants the prize once, through the wheel, and closes the popup.
#include "platform/scene/Handle.h"
#include "spin/SpinRewardItem.h"
#include "ui/Popup.h"

class GameObject;
class Image;
class Label;

class SpinRewardPopup : public Popup {
 public:
  static constexpr const char* Path = "Popups/SpinRewardPopup";

  Handle<Label> titleText;
  Handle<Label> descriptionText;
  Handle<Image> rewardImage;
  Handle<GameObject> cardRewardImageObj;

  void OnOpen(const SpinRewardItem& item);
  void OnClaim();

  static void RegisterTemplate();

 protected:
  void Start() override;

 private:
  void FlyPrize(double amount);

  SpinRewardItem rewardItem;
  bool claimed = false;
};
