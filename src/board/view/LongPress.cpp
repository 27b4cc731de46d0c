/*
 * Turns a held press on a tree into a highlight and a scroll to its floor. Show starts HoldWait,
 * which waits out the hold, then fills a ring while a timer of the same length runs towards
 * Action. Hide before Action cancels the press at whichever stage it has reached. The isShow flag
 * stays set after Action, so a new press needs a Hide first.
 */
#include "board/view/LongPress.h"

#include "board/view/BoardItemView.h"
#include "board/view/BoardView.h"
#include "core/TaskUtil.h"
#include "economy/TreeManager.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/WorldCamera.h"

namespace {
constexpr float FocusDelay = 0.5f;
}

LongPress* LongPress::Create(GameObject* parent) {
  GameObject* root = GameObject::Create("LongPress", parent);
  root->Transform().Stretch();
  auto* press = root->AddComponent<LongPress>();
  GameObject* ring = GameObject::Create("longPressRing", root);
  ring->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 180});
  auto* back = ring->AddComponent<Image>();
  back->SetSprite("ui/long_press_ring_back");
  back->SetRaycastTarget(false);
  GameObject* fill = GameObject::Create("processImage", ring);
  fill->Transform().Stretch();
  auto* image = fill->AddComponent<Image>();
  image->SetSprite("ui/long_press_ring");
  image->SetFilled(Image::FillMethod::Radial360, static_cast<int>(Image::FillOrigin::RadialTop), 0);
  image->SetRaycastTarget(false);
  // The ring stays hidden until HoldWait has seen the press last long enough.
  ring->SetActive(false);
  press->container = ring;
  press->processImage = image;
  return press;
}

void LongPress::Awake() { BindInstance(this); }

void LongPress::OnDestroy() { UnbindInstance(this); }

bool LongPress::IndicatorVisible() const { return container && container->ActiveSelf(); }

void LongPress::Show(std::string treeKey, BoardItemView* boardItemView, Vec2 showPos) {
  if (isShow) return;
  isShow = true;
  if (holdRoutine.IsRunning()) holdRoutine.Stop();
  holdRoutine = StartRoutine(HoldWait(std::move(treeKey), Handle<BoardItemView>(boardItemView), showPos));
}

void LongPress::Hide() {
  if (!isShow) return;
  isShow = false;
  currentHoldTime = 0;
  if (container) container->SetActive(false);
  // Killing the fill also drops its completion callback, so the ring is switched off directly
  // above.
  if (processImage) Tweens::KillTarget(processImage);
  if (holdRoutine.IsRunning()) holdRoutine.Stop();
  if (actionRoutine.IsRunning()) actionRoutine.Stop();
}

// The key and the handle are taken by value since the coroutine outlives the call that started it,
// and the floor view may be gone by the time it is used.
Routine LongPress::HoldWait(std::string treeKey, Handle<BoardItemView> boardItemView, Vec2 showPos) {
  currentHoldTime = 0;
  // The comparison includes equality, so even a hold time of 0 waits at least one frame.
  while (isShow && currentHoldTime <= holdTime) {
    co_await NextFrame();
    currentHoldTime += Time::DeltaTime();
  }
  if (!isShow) co_return;
  if (processImage) {
    Tweens::KillTarget(processImage);
    processImage->SetFillAmount(0);
  }
  if (container) {
    const float unit = WorldCamera::CanvasUnitsPerWorldUnit;
    // The offsets are in world units and are scaled to canvas units before being added to showPos.
    container->Transform().SetPosition({showPos.x + offsetX * unit, showPos.y + offsetY * unit});
    container->SetActive(true);
  }
  if (processImage) {
    Handle<GameObject> ring(container);
    Tweens::FillTo(processImage, 1, timeToActivateLongPress)->SetEase(Ease::Linear).OnComplete([ring] {
      if (GameObject* r = ring.Get()) r->SetActive(false);
    });
  }
  // Kept in actionRoutine so that Hide can still stop the action while the ring fills.
  actionRoutine = TaskUtil::Schedule(
      this, [this, treeKey, boardItemView] { Action(treeKey, boardItemView); }, timeToActivateLongPress);
}

void LongPress::Action(const std::string& treeKey, Handle<BoardItemView> boardItemView) {
  if (TreeManager* trees = TreeManager::Instance()) trees->HighLight(treeKey);
  // The highlight comes at once and the scroll half a second later, so the board and the floor
  // view are checked again when the delay ends.
  TaskUtil::Schedule(
      this,
      [boardItemView] {
        if (BoardView::Instance() && boardItemView) BoardView::Instance()->MoverToTarget(boardItemView.Get(), false);
      },
      FocusDelay);
}
