#pragma once
// An activation bar of the booster bar: shown while its booster's active period runs, filling
// with the elapsed part of the period; hidden otherwise.
#include "boosters/PowerUpType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class AbstractPowerup;
class GameObject;
class Image;

class PowerUpActivator : public Component {
 public:
  Handle<GameObject> progress;
  Handle<Image> progressImage;
  PowerUpType type = PowerUpType::GoldRain;

  void Init(AbstractPowerup* value);
  // Follows the booster's current active period.
  void StartWaitting();
  void UpdateUI();
  void Check() { UpdateUI(); }
  AbstractPowerup* PowerUp() const { return powerUp; }

 protected:
  void OnDestroy() override;

 private:
  void SetCharging();
  void SetReady();
  void OnTimerUpdate();
  void OnTimerComplete();
  void Unbind();

  AbstractPowerup* powerUp = nullptr;
};
