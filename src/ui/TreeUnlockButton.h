#pragma once
// The unlock control of a tree shop row: free or priced, pressable only when the player level
// and the coins allow it.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "ui/TreeUnlockButtonState.h"

class Button;
class GameObject;
class Image;
class Label;

class TreeUnlockButton : public Component {
 public:
  Handle<GameObject> freeUnlockContainer;
  Handle<GameObject> notFreeUnlockContainer;
  Handle<Label> unlockCostText;
  Handle<Label> unlockFreeDescriptionText;
  Handle<Button> thisButton;
  Handle<Image> thisImage;
  std::string canUnlockSprite;
  std::string canNotUnlockSprite;

  void UpdateUI(TreeUnlockButtonState unlockState, double unlockCost, int unlockLevel);
};
