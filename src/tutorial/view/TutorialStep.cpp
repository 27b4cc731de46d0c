/*
 * Gives the tutorial's steps their shared tools: dimming the screen, lifting a target, placing the
 * text and the hand, and listening to one button. Lifts and the listener are recorded as they are
 * made, and teardown undoes just those records. The step's own scene objects are reached through
 * handles looked up at each use, so a missing one makes the call do nothing.
 */
#include "tutorial/view/TutorialStep.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"

namespace {
constexpr float DimOpacity = 200.0f / 255.0f;
constexpr float FadeInSeconds = 0.25f;
constexpr float ScreenWidth = 1080;
constexpr int LiftOrder = 1;
}  // namespace

void TutorialStep::SetShown(bool shown) { Owner().SetActive(shown); }

// The base answer is a refusal, so a step that may be shown has to override this.
bool TutorialStep::CanShow() {
  Log::Info("can show at parent");
  return false;
}

void TutorialStep::AnimationShow() {
  Image* dim = dimImage.Get();
  if (!dim) return;
  dim->SetAlpha(0);
  Tweens::Fade(dim, DimOpacity, FadeInSeconds);
}

// Only components added here are recorded, so UnliftAll leaves a canvas or raycaster the target
// already had. A second lift of the same target does not add them twice.
void TutorialStep::Lift(GameObject* target, bool takesTouches) {
  if (!target) return;
  LiftMade made;
  if (!target->GetComponent<Canvas>()) {
    auto* canvas = target->AddComponent<Canvas>();
    canvas->SetSorting(SortingLayer::Tutorial, LiftOrder);
    made.canvas = Handle<Component>(canvas);
  }
  if (takesTouches && !target->GetComponent<GraphicRaycaster>())
    made.raycaster = Handle<Component>(target->AddComponent<GraphicRaycaster>());
  if (made.canvas || made.raycaster) lifts.push_back(made);
}

void TutorialStep::UnliftAll() {
  for (LiftMade& made : lifts) {
    if (Component* raycaster = made.raycaster.Get()) Component::Destroy(raycaster);
    if (Component* canvas = made.canvas.Get()) Component::Destroy(canvas);
  }
  lifts.clear();
}

Vec2 TutorialStep::CentreOf(const GameObject& target) { return target.Transform().WorldRect().Center(); }

void TutorialStep::PlaceDescription(float y) {
  if (GameObject* box = descriptionContainer.Get()) PlaceDescription(box->Transform().Position().x, y);
}

void TutorialStep::PlaceDescription(float x, float y) {
  if (GameObject* box = descriptionContainer.Get()) box->Transform().SetPosition({x, y});
}

void TutorialStep::PointAt(Vec2 point, bool fromBelow) {
  GameObject* holder = handHolder.Get();
  if (!holder) return;
  holder->Transform().SetPosition(point);
  holder->Transform().SetLocalRotation(fromBelow ? 0 : 180);
}

void TutorialStep::KeepTitleOnScreen() {
  // The title sits in its box: the box moves, so the text stays inside its bubble.
  GameObject* title = descriptionContainer ? descriptionContainer.Get() : tittle.Get();
  if (!title) return;
  const float half = title->Transform().Size().x / 2;
  const Vec2 at = title->Transform().Position();
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. A width of 400 limits x to 200..880; a width of 1200 gives 600..600 instead of
  // 600..480.
  title->Transform().SetPosition({std::clamp(at.x, half, std::max(half, ScreenWidth - half)), at.y});
}

// Detaches first, so a step listens to one button at a time; a null button just ends the old
// listening.
void TutorialStep::AttachListener(Button* button, std::function<void()> onPressed) {
  DetachListener();
  if (!button) return;
  listenedButton = Handle<Button>(button);
  listenerId = button->AddListener(std::move(onPressed));
}

void TutorialStep::DetachListener() {
  if (Button* button = listenedButton.Get(); button && listenerId >= 0) button->RemoveListener(listenerId);
  listenedButton = {};
  listenerId = -1;
}

void TutorialStep::OnDestroy() {
  DetachListener();
  UnliftAll();
}
