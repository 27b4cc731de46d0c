#pragma once
// The popup of a sale. The coins were paid when the tree was sold; the popup shows them flying to
// the counter, or offers to triple them with a rewarded video, whose extra two thirds are paid
// the moment the video's reward arrives.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "ui/Popup.h"

class GameObject;
class Label;

class SellTreePopup : public Popup {
 public:
  static constexpr const char* Path = "Popups/SellTreePopup";

  Handle<Label> earningText;
  Handle<GameObject> x3Button;
  float fadeTime = 0.5f;
  float waitTimeBeforeFade = 0;
  float timeTextAnim = 0.05f;

  double _earning = 0;
  bool _received = false;
  bool _isAllowClickButton = true;
  bool _x3Reward = false;
  bool _isVideoCompleted = false;

  Label* EarningText() const;

  void OnOpen(double earning);
  void Collect();
  void OnWatchVideoX3Completed();
  void AnimClose();
  void ChangedText(std::function<void()> callback);
  void PlaySoundCollectOxy();
  void PlaySoundButtonTap();
  void PlayHidePopup();

  // Registers the popup's template under Path.
  static void RegisterTemplate();

 protected:
  void Update() override;

 private:
  Routine CountUp(std::function<void()> callback);
  void FlyCoins(double amount);
  void PayTripling();
};
