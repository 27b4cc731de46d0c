#pragma once
// The last step: the booster panel's upgrades explained; its button ends the tutorial.
#include <string>

#include "tutorial/view/TutorialStep.h"

class UpgradeBoosterTutorialStep : public TutorialStep {
 public:
  std::string keyShow = "Upgrade_Booster_Tutorial_Show_Key";

  bool CanShow() override;
  void Activate() override {}
  void DeActivate() override {}
  // The step's button.
  void CompletedButtonClick();
};
