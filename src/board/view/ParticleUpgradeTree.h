#pragma once
// The burst over a tree at a planting or an upgrade; returns to its pool when its animation ends.
#include <string>
#include "platform/scene/Component.h"

class AnimationPlayer;
class GameObject;

class ParticleUpgradeTree : public Component {
 public:
  static GameObject* Build(GameObject* parent);
  void Init();

  std::string upgradeAnim = "upgrade";
  std::string upgradeX10Anim = "upgrade x10";
  AnimationPlayer* skeletonGraphic = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnAnimationComplete(const std::string& name);
  int listenerId = -1;
};
