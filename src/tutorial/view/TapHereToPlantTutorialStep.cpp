#include "tutorial/view/TapHereToPlantTutorialStep.h"

#include "platform/scene/GameObject.h"
#include "ui/TreeViewManager.h"

void TapHereToPlantTutorialStep::Activate() {
  AnimationShow();
  GameObject* row = TreeViewManager::Instance() ? TreeViewManager::Instance()->GetFirstTreeObject() : nullptr;
  if (!row) return;
  PlaceDescription(row->Transform().Position().y + tittleOffset);
  Lift(row);
}

void TapHereToPlantTutorialStep::DeActivate() { UnliftAll(); }
