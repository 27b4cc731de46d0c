#pragma once
// Points at the first grown tree: five taps on it end the step (the board counts them).
#include "tutorial/view/TutorialStep.h"

class TapToGetMoreTokenTutorialStep : public TutorialStep {
 public:
  Handle<GameObject> container;
  // World units above the tree.
  float offsetY = 1.5f;

  void Activate() override;
  // The booster tab button may be pressed from now on.
  void DeActivate() override;
};
