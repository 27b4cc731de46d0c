#pragma once
// The shop-wide toggle between upgrading one level per press and up to ten; the choice is stored.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "session/SessionInstance.h"
#include "ui/TreeUpgradeType.h"

class Label;

class TreeUpgradeTypeButton : public Component, public SessionInstance<TreeUpgradeTypeButton> {
 public:
  TreeUpgradeType currentUpgradeType = TreeUpgradeType::X1;
  Handle<Label> currentUpgradeTypeText;

  void UpdateUI();
  void OnUpgradeTypeButtonClick();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
