#pragma once
// The introduction: a full-screen button that starts the tour.
#include "tutorial/view/TutorialStep.h"

class TapToContinueTutorialStep : public TutorialStep {
 public:
  void Activate() override {}
  void DeActivate() override {}
  // The step's full-screen button.
  void Completed();
};
