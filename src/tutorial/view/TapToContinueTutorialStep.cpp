/*
 * Ends the introduction and opens the tree tab step, but only while the introduction is the step
 * showing.
 */
#include "tutorial/view/TapToContinueTutorialStep.h"

#include "tutorial/TutorialManager.h"

void TapToContinueTutorialStep::Completed() {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || !tutorial->CanActivate(type, false, false)) return;
  tutorial->CompletedCurrentStep();
  tutorial->Activate(TutorialType::TapToOpenPlantMenu);
}
