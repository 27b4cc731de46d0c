#pragma once
// One row of the booster panel: the booster's icon, name, level and description with its value,
// the price of the next level and the upgrade button, which follows the coin balance.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class AbstractPowerup;
class Button;
class Image;
class Label;

class PowerUpItemView : public Component {
 public:
  Handle<Label> nameText, levelText, descriptionText, costText, upgradeTittleText;
  Handle<Image> icon;
  Handle<Button> upgradeButton;
  Handle<Image> upgradeButtonImage;
  std::string canUpgradeSprite, canNotUpgradeSprite;
  AbstractPowerup* powerUp = nullptr;

  void Init(AbstractPowerup* value);
  void UpdateUI();
  void OnUpgradeButtonClick();
  void PlaySoundUpgradeButtonClick();

 protected:
  void Start() override;
  // A panel switched on shows what changed while it was off.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnCoinChanged(double coins);

  // What the row shows, so that a coin change rebuilds only what changed.
  int shownLevel = -1;
  double shownCost = -1, shownValue = -1;
  int shownCanUpgrade = -1;
};
