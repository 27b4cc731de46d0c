#include "tutorial/view/TapHereToPlantTutorialStep.h"

#include "platform/scene/GameObject.h"
#include "ui/TreeViewManager.h"

namespace {
constexpr float FingerAbove = 100;
}

void TapHereToPlantTutorialStep::Activate() {
  AnimationShow();
  GameObject* row = TreeViewManager::Instance() ? TreeViewManager::Instance()->GetFirstTreeObject() : nullptr;
  if (!row) return;
  PlaceDescription(CentreOf(*row).y + tittleOffset);
  Lift(row);
  // The hand points at the row's button that plants: unlock for a new type, plant for an owned one.
  for (const char* name : {"unlockButton", "plantButton"})
    if (GameObject* button = row->Find(name); button && button->ActiveSelf()) {
      const Vec2 at = CentreOf(*button);
      PointAt({at.x, at.y + FingerAbove}, false);
      break;
    }
}

void TapHereToPlantTutorialStep::DeActivate() { UnliftAll(); }
