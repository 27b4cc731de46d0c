/*
 * Points at the booster tab button, and a press on it ends the step.
 */
#include "tutorial/view/TapToOpenBoosterMenuTutorialStep.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "tutorial/TutorialManager.h"

namespace {
constexpr float FingerAbove = 70;
}

void TapToOpenBoosterMenuTutorialStep::Activate() {
  AnimationShow();
  Lift(boosterButtonContainer.Get());
  // The press only completes this step; no next step is activated from here, unlike in the tree
  // tab step.
  AttachListener(boosterButtonTrans.Get(), [] {
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->CompletedCurrentStep();
  });
  if (Button* button = boosterButtonTrans.Get()) {
    const Vec2 at = CentreOf(button->Owner());
    PlaceDescription(at.y + descriptionContainerOffset);
    PointAt({at.x, at.y + FingerAbove}, false);
  }
  KeepTitleOnScreen();
}

void TapToOpenBoosterMenuTutorialStep::DeActivate() {
  // The listener goes with the step, so later presses of the tab button complete nothing.
  DetachListener();
  UnliftAll();
}
