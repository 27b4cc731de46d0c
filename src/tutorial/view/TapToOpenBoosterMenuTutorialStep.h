#pragma once
// Points at the booster tab button; pressing it ends the step and the booster panel opens.
#include "tutorial/view/TutorialStep.h"

class TapToOpenBoosterMenuTutorialStep : public TutorialStep {
 public:
  Handle<GameObject> boosterButtonContainer;
  Handle<Button> boosterButtonTrans;
  float descriptionContainerOffset = 75;

  void Activate() override;
  void DeActivate() override;
};
