/*
 * Leaves a clear window between two dim bands, sized from the board's two marker objects, and
 * points the hand at a slot inside it. Ending the step locks the tree tab button.
 */
#include "tutorial/view/TapToSelectSlotToPlantTutorialStep.h"

#include "board/view/BoardView.h"
#include "platform/render/ScreenArea.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "tutorial/TutorialManager.h"

namespace {
constexpr float ResizeSeconds = 0.1f;
constexpr float ScreenBottom = 0;
constexpr float FingerBelow = 40;

// Animates only the height and re-reads the width on every update. The handle is resolved each
// time because the area may be destroyed before the tween ends.
void ResizeHeight(GameObject* area, float height) {
  if (!area) return;
  Handle<GameObject> handle(area);
  const float from = area->Transform().SizeDelta().y;
  Tweens::Float(area, from, height, ResizeSeconds, [handle](float value) {
    if (GameObject* object = handle.Get()) object->Transform().SetSizeDelta({object->Transform().SizeDelta().x, value});
  });
}
}  // namespace

void TapToSelectSlotToPlantTutorialStep::Activate() {
  BoardView* board = BoardView::Instance();
  GameObject* top = board ? board->TopTutorialPos() : nullptr;
  GameObject* bottom = board ? board->BottomTutorialPos() : nullptr;
  const float screenTop = ScreenArea::CanvasSize().y;
  // A missing marker falls back to the screen edge, which gives that band height 0. On a canvas
  // 1920 high with markers at 900 and 300, the top band is 1020 high and the bottom one 300.
  const float topY = top ? top->Transform().Position().y : screenTop;
  const float bottomY = bottom ? bottom->Transform().Position().y : ScreenBottom;
  ResizeHeight(topContainer.Get(), screenTop - topY);
  ResizeHeight(bottomContainer.Get(), bottomY - ScreenBottom);
  PlaceDescription(topY + 40);
  // The hand points at the first highlighted slot of the lowest floor.
  for (const char* path : {"0/slot0/plantButton", "0/slot1/plantButton", "0/slot2/plantButton", "0/slot3/plantButton"})
    if (GameObject* slot = GameObject::FindAnywhere(path, false); slot && slot->ActiveInHierarchy()) {
      const Vec2 at = CentreOf(*slot);
      PointAt({at.x, at.y - FingerBelow}, true);
      break;
    }
}

void TapToSelectSlotToPlantTutorialStep::DeActivate() {
  // The flag is stored before ButtonsChanged, since the menus re-read it on that call.
  TutorialManager::TreeButtonShow(false);
  if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->ButtonsChanged();
}
