#pragma once
// The burst under the finger at a tap on a tree; returns to its pool after its duration.
#include <string>
#include "platform/scene/Component.h"

class AnimationPlayer;
class GameObject;

class FxTap : public Component {
 public:
  static GameObject* Build(GameObject* parent);
  void Init();

  std::string idleAnim = "tap";
  AnimationPlayer* skeletonGraphic = nullptr;
  float animationDuration = 1;
};
