#pragma once
// The popup of every level-up: the bonus is collected, or tripled by a rewarded video; either
// way the coins fly to the counter, the popup fades out and the rating follow-up runs.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "ui/Popup.h"

class GameObject;
class Label;

class LevelUpBonusPopUp : public Popup {
 public:
  static constexpr const char* Path = "Popups/LevelUpBonusPopup";
  static constexpr const char* RateShowKey = "Rate_Show_Key";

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
  std::string _owedKey;

  void OnOpen(double earning);
  // The bonus owed under `owedKey` since the level-up: it stays owed until its coins have landed.
  void OnOpen(double earning, std::string owedKey);
  void Collect();
  void OnWatchVideoX3Completed();
  void PlaySoundCollectOxy();
  void PlaySoundButtonTap();
  void PlayHidePopup();

  // Registers the popup's template under Path.
  static void RegisterTemplate();

 protected:
  void Update() override;

 private:
  Routine CountUpAndCollect();
  void FlyCoins(double amount);
  void FadeOutAndClose();
};
