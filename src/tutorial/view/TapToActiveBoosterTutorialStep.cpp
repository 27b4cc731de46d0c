/*
 * Points the player at gold rain's fire button and moves on to LookYourBoosterIsActive when it is
 * pressed. The other boosters are locked from activation until the step is deactivated.
 */
#include "tutorial/view/TapToActiveBoosterTutorialStep.h"

#include "boosters/view/PowerUpViewManager.h"
#include "core/SectionSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "tutorial/TutorialManager.h"

namespace {
constexpr float FingerBelow = 60;
}

// True until DeActivate has once stored false under the key.
bool TapToActiveBoosterTutorialStep::CanShow() { return SectionSettings::GetBool(showKey, true); }

void TapToActiveBoosterTutorialStep::Activate() {
  AnimationShow();
  Button* button = miracleRainTrans.Get();
  AttachListener(button, [] {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    // This ends whichever step is current, so it must run before the next step is activated.
    tutorial->CompletedCurrentStep();
    tutorial->Activate(TutorialType::LookYourBoosterIsActive);
  });
  if (button) {
    Lift(&button->Owner());
    const Vec2 at = CentreOf(button->Owner());
    PlaceDescription(at.x, at.y - offset);
    PointAt({at.x, at.y - FingerBelow}, true);
  }
  KeepTitleOnScreen();
  if (PowerUpViewManager* boosters = PowerUpViewManager::Instance()) boosters->DisableItemByTutorial();
}

void TapToActiveBoosterTutorialStep::DeActivate() {
  if (PowerUpViewManager* boosters = PowerUpViewManager::Instance()) boosters->EnableItemByTutorial();
  SectionSettings::SetBool(showKey, false);
  DetachListener();
  UnliftAll();
}

// Unlike DeActivate, leaves the boosters locked and the show key unchanged, because the step is
// still current and can be shown again.
void TapToActiveBoosterTutorialStep::Hide() {
  DetachListener();
  UnliftAll();
}
