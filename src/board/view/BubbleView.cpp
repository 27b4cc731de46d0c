/*
 * Builds a pooled bubble from two nested objects so that two motions can run at once: the root
 * rises and the child picture sways and fades. Build creates the objects without moving them; Init
 * starts a flight and is what a reused bubble needs to start over. When the rise ends, the root
 * goes back to the pool.
 */
#include "board/view/BubbleView.h"

#include "board/view/ObjectPoolManager.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace {
constexpr float RiseHeight = 350;
constexpr float SwayWidth = 28;
}  // namespace

GameObject* BubbleView::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("BubbleView", parent);
  root->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
  GameObject* picture = GameObject::Create("bubbleRect", root);
  picture->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
  auto* image = picture->AddComponent<Image>();
  image->SetSprite("effects/bubble");
  image->SetRaycastTarget(false);
  auto* view = root->AddComponent<BubbleView>();
  view->bubbleRect = picture;
  return root;
}

void BubbleView::Init() {
  GameObject& object = Owner();
  startPos = {-75, 0};
  endPos = {75, 0};
  object.Transform().SetLocalScale({1, 1});
  Tweens::KillTarget(&object);
  // The handle guards against the bubble being destroyed while it flies; the callback then does
  // nothing.
  Handle<GameObject> self(&object);
  Tweens::MoveLocalBy(&object, {0, RiseHeight}, timeToFly)->SetEase(Ease::Linear).OnComplete([self] {
    if (GameObject* o = self.Get(); o && ObjectPoolManager::Instance()) {
      Tweens::KillTarget(o);
      ObjectPoolManager::Instance()->DeSpawn(ObjectPoolManager::Bubble, o);
    }
  });
  if (!bubbleRect) return;
  Tweens::KillTarget(bubbleRect);
  bubbleRect->Transform().SetLocalPosition({0, 0});
  isLeft = Random::Value() > 0.5f;
  // The bubble sways to one side and back as it rises, and fades out near the top.
  Tweens::MoveLocalX(bubbleRect, isLeft ? -SwayWidth : SwayWidth, timeToFly / 2)
      ->SetEase(Ease::InOutSine)
      .SetLoops(2, Tween::LoopType::Yoyo);
  if (auto* image = bubbleRect->GetComponent<Image>()) {
    image->SetAlpha(0.9f);
    // Delay and fade add up to timeToFly: with 1 second, the fade starts at 0.65 and ends with the
    // rise.
    Tweens::Fade(image, 0.0f, timeToFly * 0.35f)->SetDelay(timeToFly * 0.65f);
  }
}
