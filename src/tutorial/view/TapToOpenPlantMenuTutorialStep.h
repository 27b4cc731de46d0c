#pragma once
// Points at the tree tab button; pressing it opens the shop and moves on to its first row.
#include "tutorial/view/TutorialStep.h"

class TapToOpenPlantMenuTutorialStep : public TutorialStep {
 public:
  Handle<GameObject> plantButtonContainer;
  Handle<Button> plantButtonTrans;
  float descriptionContainerOffset = 100;

  void Activate() override;
  void DeActivate() override;
};
