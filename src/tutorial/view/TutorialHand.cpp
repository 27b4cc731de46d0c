/*
 * Bobs a step's hand in an endless linear yoyo, half a second each way.
 */
#include "tutorial/view/TutorialHand.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float StrokeSeconds = 0.5f;
constexpr float Type1Y = 50;
constexpr float Type2Rise = 20;
}  // namespace

void TutorialHand::Start() {
  GameObject* object = hand.Get();
  if (!object) return;
  const Vec2 at = object->Transform().AnchoredPosition();
  // Type1 moves to the fixed height 50 wherever it began; Type2 rises 20 from its position at
  // Start, for example from -10 to 10.
  if (moveType == HandMoveType::Type1)
    Tweens::MoveAnchoredY(object, Type1Y, StrokeSeconds)
        ->SetEase(Ease::Linear)
        .SetLoops(Tween::Endless, Tween::LoopType::Yoyo);
  else
    Tweens::MoveAnchored(object, {at.x, at.y + Type2Rise}, StrokeSeconds)
        ->SetEase(Ease::Linear)
        .SetLoops(Tween::Endless, Tween::LoopType::Yoyo);
}
