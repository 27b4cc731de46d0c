#pragma once
// One row of the tree shop: the type's icon, name, level, generation and production, and exactly
// one of four buttons: watch a video (growing), unlock, plant a new generation, or upgrade.
#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "ui/Palette.h"

class Button;
class Image;
class Label;
class Tree;
class TreeUnlockButton;

class TreeViewItem : public Component {
 public:
  Handle<Image> thisImage, icon;
  Handle<Label> nameText, levelText, seedText, dpsText, upgradeCostText, upgradeDescriptionText;
  Handle<Button> upgradeButton, watchVideoButton, plantButton;
  Handle<TreeUnlockButton> unlockButton;
  std::string canUpgradeSprite, cannotUpgradeSprite, canUnlockedSprite;
  Color hightLightColor = Palette::TreeRowHighlight;

  Tree* tree = nullptr;
  bool canShowNotification = true;
  bool showInUI = false;
  int maxLevelcanUpgrade = 1;
  bool isVideoCompleted = false;

  Tree* GetTree() const { return tree; }

  void UpdateUI();
  void OnUpgrade();
  void OnUpgradeX10();
  void OnPlant();
  void OnWatchVideo();
  void HighLight();
  bool CanShowNotification() const;
  // The tree badge was switched: rows that could call for it now stop doing so.
  void OnTreeNotificationShow();

  void PlaySoundButtonClick();
  void PlaySoundButtonUpgrade();
  void PlaySoundButtonX10();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnStartPlantWaitting(std::string key);
  void OnStopPlantWaitting(std::string key);
  void OnSellTree(std::string key);
  void ShowOnly(Button* shown);
  int LevelsToBuy() const;

  Color restingColor = Color::White();
  bool listening = false;
  bool highlighting = false;
};
