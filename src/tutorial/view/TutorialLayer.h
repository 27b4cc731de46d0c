#pragma once
// The tutorial layer: holds the step objects over the whole screen, registers them with the
// sequencer, hosts its delayed switches and switches itself off once the tutorial is done.
#include <vector>

#include "platform/scene/Component.h"

class TutorialStep;

class TutorialLayer : public Component {
 public:
  std::vector<TutorialStep*> tutorialSteps;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCompleted();
};
