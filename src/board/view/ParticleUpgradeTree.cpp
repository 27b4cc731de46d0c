/*
 * Plays a short frame animation over a tree and hands the object back to its pool when the
 * animation completes. Build wires the player to the component, Start subscribes to its
 * completion, and Init has to be called after a spawn, because the return to the pool hangs on
 * that completion.
 */
#include "board/view/ParticleUpgradeTree.h"

#include "board/view/ObjectPoolManager.h"
#include "platform/effects/AnimationPlayer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

GameObject* ParticleUpgradeTree::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("ParticleUpgradeTree", parent);
  root->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {340, 340});
  auto* image = root->AddComponent<Image>();
  image->SetSprite("effects/upgrade_burst_1");
  image->SetRaycastTarget(false);
  auto* player = root->AddComponent<AnimationPlayer>();
  auto* fx = root->AddComponent<ParticleUpgradeTree>();
  const std::vector<std::string> frames = {"effects/upgrade_burst_1", "effects/upgrade_burst_2",
                                           "effects/upgrade_burst_3", "effects/upgrade_burst_4"};
  player->AddFrames(fx->upgradeAnim, frames, 8);
  player->AddFrames(fx->upgradeX10Anim, frames, 12);
  fx->skeletonGraphic = player;
  return root;
}

void ParticleUpgradeTree::Start() {
  // The listener captures a bare this, so OnDestroy has to remove it before the component goes.
  if (skeletonGraphic)
    listenerId = skeletonGraphic->AddCompleteListener([this](const std::string& name) { OnAnimationComplete(name); });
}

void ParticleUpgradeTree::OnDestroy() {
  // An id of -1 means Start never subscribed.
  if (skeletonGraphic && listenerId >= 0) skeletonGraphic->RemoveCompleteListener(listenerId);
}

void ParticleUpgradeTree::Init() {
  if (skeletonGraphic) skeletonGraphic->Play(upgradeAnim, false);
}

void ParticleUpgradeTree::OnAnimationComplete(const std::string& name) {
  // Completions of other animations on the player do not end the burst.
  if (name != upgradeAnim && name != upgradeX10Anim) return;
  if (ObjectPoolManager::Instance())
    ObjectPoolManager::Instance()->DeSpawn(ObjectPoolManager::ParticleUpgradeTree, &Owner());
}
