#pragma once
// Dims the screen above and below the two lowest floors, where the highlighted slots are; the
// board ends the step when planting starts in one of them.
#include "tutorial/view/TutorialStep.h"

class TapToSelectSlotToPlantTutorialStep : public TutorialStep {
 public:
  Handle<GameObject> topContainer, bottomContainer;

  void Activate() override;
  // The tree tab button stays disabled until the tutorial ends.
  void DeActivate() override;
};
