#pragma once
// The player level in the HUD: the level number with its oxygen bar, and the level-up button in
// their place once the meter is full. Refreshes every second.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class Button;
class GameObject;
class Image;
class Label;
class LevelManager;

class LevelView : public Component {
 public:
  Handle<Label> levelText;
  Handle<GameObject> levelUpButton;
  Handle<GameObject> progressParent;
  Handle<Image> progress;
  LevelManager* levelManager = nullptr;
  bool showLevelUpFirstTime = false;

  void OnLevelUpButtonClick();
  void Refresh();

 protected:
  void Start() override;

 private:
  Routine RefreshEverySecond();
};
