#pragma once
// A fire button of the booster bar: interactable while its booster is ready; while it recharges
// it shows the muted picture and the countdown "HH:MM:SS", with a shade that shrinks as the
// recharge runs out.
#include <string>

#include "boosters/PowerUpType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class AbstractPowerup;
class Button;
class Image;
class Label;

class PowerUpRemainer : public Component {
 public:
  Handle<Button> thisButton;
  Handle<Label> remainingText;
  Handle<Image> icon;
  Handle<Image> cooldownShade;
  std::string remainingSprite, readySprite;
  PowerUpType type = PowerUpType::GoldRain;
  AbstractPowerup* powerUp = nullptr;

  void Init(AbstractPowerup* value);
  // Fires the booster: its active period and its recharge start.
  void Use();
  void UpdateUI();
  void Check() { UpdateUI(); }
  void OnWatchVideoCompleted() { UpdateUI(); }
  void DisableClick();
  void EnableClick();

  // "00:05:04" for 5 minutes and 4 seconds.
  static std::string FormatTimeLeft(double seconds);

 protected:
  void OnDestroy() override;

 private:
  void SetCharging();
  void SetReady();
  void OnTimerUpdate();
  void OnTimerComplete();
  void Unbind();

  long shownSeconds = -1;  // the countdown's text changes once a second
};
