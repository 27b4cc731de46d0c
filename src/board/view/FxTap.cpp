/*
 * Plays a short tap burst from a pool: Build assembles the image, its frame animation and the
 * component, and Init, needed at each use, replays it and schedules the return to the pool.
 */
#include "board/view/FxTap.h"

#include "board/view/ObjectPoolManager.h"
#include "platform/effects/AnimationPlayer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

GameObject* FxTap::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("FxTap", parent);
  root->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto* image = root->AddComponent<Image>();
  image->SetSprite("effects/tap_burst_1");
  image->SetRaycastTarget(false);
  auto* player = root->AddComponent<AnimationPlayer>();
  auto* fx = root->AddComponent<FxTap>();
  player->AddFrames(fx->idleAnim,
                    {"effects/tap_burst_1", "effects/tap_burst_2", "effects/tap_burst_3", "effects/tap_burst_4"}, 14);
  fx->skeletonGraphic = player;
  // Replaces the default of 1 second; this time, not the animation's end, decides when the burst
  // is returned.
  fx->animationDuration = 0.3f;
  return root;
}

void FxTap::Init() {
  GameObject& object = Owner();
  object.Transform().SetLocalScale({1, 1});
  // Scale and alpha are reset because a pooled object keeps whatever its last use left.
  if (auto* image = object.GetComponent<Image>()) image->SetAlpha(1);
  if (skeletonGraphic) skeletonGraphic->Play(idleAnim, false);
  Handle<GameObject> self(&object);
  Tweens::DelayedCall(&object, animationDuration, [self] {
    if (GameObject* o = self.Get(); o && ObjectPoolManager::Instance())
      ObjectPoolManager::Instance()->DeSpawn(ObjectPoolManager::FxTap, o);
  });
}
