/*
 * Lifts the gold rain's bar over the dim layer, with the box and the hand below it, and hands over
 * to UpgradeBooster when completed.
 */
#include "tutorial/view/LookYourBoosterIsActiveTutorialStep.h"

#include "platform/scene/GameObject.h"
#include "tutorial/TutorialManager.h"

namespace {
constexpr float FingerBelow = 16;
}

void LookYourBoosterIsActiveTutorialStep::Activate() {
  GameObject* activator = miracleRainActivator.Get();
  if (!activator) return;
  Lift(activator, false);
  const Vec2 at = CentreOf(*activator);
  PlaceDescription(at.y - offset);
  PointAt({at.x, at.y - FingerBelow}, true);
}

void LookYourBoosterIsActiveTutorialStep::DeActivate() { UnliftAll(); }

// Does nothing unless this step is the one showing, so a late or repeated call cannot skip ahead
// in the tour.
void LookYourBoosterIsActiveTutorialStep::Completed() {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || !tutorial->CanActivate(type, false, false)) return;
  tutorial->CompletedCurrentStep();
  tutorial->Activate(TutorialType::UpgradeBooster);
}
