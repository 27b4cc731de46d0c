#pragma once
// Points at the first row of the tree shop; its plant or unlock button ends the step (the shop
// row does that).
#include "tutorial/view/TutorialStep.h"

class TapHereToPlantTutorialStep : public TutorialStep {
 public:
  float tittleOffset = 175;

  void Activate() override;
  void DeActivate() override;
  // The first row stays lifted until the step ends.
  void Hide() override {}
};
