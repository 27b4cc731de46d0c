/*
 * Places the box and the hand over the first grown tree and lifts it, then unlocks the booster tab
 * when the step ends.
 */
#include "tutorial/view/TapToGetMoreTokenTutorialStep.h"

#include "board/view/BoardView.h"
#include "board/view/PlantTreeView.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/WorldCamera.h"
#include "tutorial/TutorialManager.h"

namespace {
constexpr float FingerAbove = 10;
}

void TapToGetMoreTokenTutorialStep::Activate() {
  AnimationShow();
  GameObject* slot = BoardView::Instance() ? BoardView::Instance()->FirstPlantTree() : nullptr;
  PlantTreeView* tree = slot ? slot->GetComponentInChildren<PlantTreeView>(true) : nullptr;
  // With no board or no tree, the box and the hand stay where they were built.
  if (!tree) return;
  const Vec2 at = tree->Owner().Transform().Position();
  // offsetY is in world units and is scaled to canvas units here, while FingerAbove is added
  // unscaled.
  if (GameObject* box = container.Get())
    box->Transform().SetPosition({at.x, at.y + offsetY * WorldCamera::CanvasUnitsPerWorldUnit});
  PointAt({at.x, at.y + FingerAbove}, false);
  Lift(&tree->Owner());
  KeepTitleOnScreen();
}

void TapToGetMoreTokenTutorialStep::DeActivate() {
  UnliftAll();
  TutorialManager::PowerUpButtonShow(true);
  if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->ButtonsChanged();
}
