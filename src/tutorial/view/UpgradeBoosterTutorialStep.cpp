#include "tutorial/view/UpgradeBoosterTutorialStep.h"

#include "boosters/PowerUpManager.h"
#include "core/SectionSettings.h"
#include "tutorial/TutorialManager.h"
#include "ui/BoardControls.h"
#include "ui/Tab.h"

bool UpgradeBoosterTutorialStep::CanShow() { return SectionSettings::GetBool(keyShow, true); }

void UpgradeBoosterTutorialStep::CompletedButtonClick() {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || !tutorial->CanActivate(type, false, false)) return;
  BoardControls::SetScrollEnabled(true);
  if (Tab::Instance()) Tab::Instance()->Close(nullptr);
  if (PowerUpManager::Instance()) PowerUpManager::Instance()->CheckNotification();
  tutorial->Deactivate(tutorial->CurrentTutorialType());
  // The buttons, the last step's key and the done flag; the layer then resets the shop's badges.
  tutorial->Complete();
}
