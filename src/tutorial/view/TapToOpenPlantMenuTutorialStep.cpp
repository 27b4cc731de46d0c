/*
 * Points at the tree tab button; a press ends the step and schedules the one for the shop's first
 * row.
 */
#include "tutorial/view/TapToOpenPlantMenuTutorialStep.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "tutorial/TutorialManager.h"

namespace {
constexpr float NextStepDelay = 0.5f;
constexpr float FingerAbove = 70;
}  // namespace

void TapToOpenPlantMenuTutorialStep::Activate() {
  Lift(plantButtonContainer.Get());
  AttachListener(plantButtonTrans.Get(), [] {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    tutorial->CompletedCurrentStep();
    // TapHereToPlant looks up the first shop row and its position at the moment it activates, so
    // it starts half a second after the press, not at once.
    tutorial->ActivateLater(TutorialType::TapHereToPlant, NextStepDelay);
  });
  if (Button* button = plantButtonTrans.Get()) {
    const Vec2 at = CentreOf(button->Owner());
    PlaceDescription(at.y + descriptionContainerOffset);
    PointAt({at.x, at.y + FingerAbove}, false);
  }
}

void TapToOpenPlantMenuTutorialStep::DeActivate() {
  DetachListener();
  UnliftAll();
}
