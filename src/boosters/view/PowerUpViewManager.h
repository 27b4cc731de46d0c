#pragma once
// The booster panel's view manager: pairs the panel's rows with the catalogue, the bar's buttons
// with their boosters, and is the screen the boosters act on while it lives (the board's
// auto-tap, the particle effects, the activation bars, the booster badge).
#include <vector>

#include "boosters/IPowerUpViews.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "session/SessionInstance.h"

class Button;
class PowerUpItemView;
class PowerUpRemainer;
class PowerupParticle;

class PowerUpViewManager : public Component, public IPowerUpViews, public SessionInstance<PowerUpViewManager> {
 public:
  Handle<Button> watchVideoButton;
  std::vector<Handle<PowerUpRemainer>> powerUpRemainer;
  std::vector<Handle<PowerupParticle>> powerUpParticle;
  std::vector<Handle<PowerUpItemView>> listPowerupViews;

  void Init();

  void ActivateGoldRain() override;
  void DeActivateGoldRain() override;
  void ActivateGhostFarmer() {}
  void DeActivateGhostFarmer() {}
  void ActivateCriticalBoost() {}
  void DeactivateCriticalBoost() {}
  void ActivateParticle(PowerUpType type, float seconds) override;
  void DeActivateParticle(PowerUpType type) override;
  void OnWatchVideoCompleted() override;
  void StartWaittingActivators() override;
  void UpdateBoosterNotification(bool show) override;

  // The booster tutorial: only gold rain's button may be pressed meanwhile.
  void DisableItemByTutorial();
  void EnableItemByTutorial();
  void PlaySoundButtonClick();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  PowerupParticle* ParticleOf(PowerUpType type) const;
  void SetOthersClickable(bool clickable);
};
