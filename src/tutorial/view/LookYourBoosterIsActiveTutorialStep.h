#pragma once
// Shows the running gold rain's bar above the dim layer; the step's button, or the rain running
// out, moves on to the last step.
#include "tutorial/view/TutorialStep.h"

class LookYourBoosterIsActiveTutorialStep : public TutorialStep {
 public:
  Handle<GameObject> miracleRainActivator;
  float offset = 60;

  void Activate() override;
  void DeActivate() override;
  // The step's button.
  void Completed();
};
