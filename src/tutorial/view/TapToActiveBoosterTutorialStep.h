#pragma once
// Points at gold rain's fire button; the other boosters and the reload button wait meanwhile.
#include <string>

#include "tutorial/view/TutorialStep.h"

class TapToActiveBoosterTutorialStep : public TutorialStep {
 public:
  Handle<Button> miracleRainTrans;
  // Below the button: the bar sits right under the HUD.
  float offset = 100;
  std::string showKey = "Tap_To_Active_Booster_Show_Key";

  bool CanShow() override;
  void Activate() override;
  void DeActivate() override;
  void Hide() override;
};
