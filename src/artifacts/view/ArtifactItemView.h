#pragma once
// One row of the artifact panel: icon and name; once unlocked also the level and description.
// Its button unlocks or upgrades the artifact for relics and follows the relic balance; at the
// maximum level a marker takes the place of the price.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class AbstractArtifact;
class Button;
class GameObject;
class Image;
class Label;

class ArtifactItemView : public Component {
 public:
  Handle<Label> nameText, levelText, descriptionText, costText, upgradeTittleText;
  Handle<Image> icon;
  Handle<Button> upgradeButton;
  Handle<GameObject> maxUpgradeObj;
  Handle<Image> upgradeButtonImage;
  std::string canUpgradeImage, canNotUpgradeImage;
  AbstractArtifact* artifact = nullptr;

  void Init(AbstractArtifact* value);
  void UpdateUI();
  void OnUpgradeButtonClick();
  void PlaySoundUpgradeButtonClick();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnRelicsChanged(double relics);
  void ShowPrice(bool shown);
  bool listening = false;
};
