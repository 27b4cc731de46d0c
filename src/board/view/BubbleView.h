#pragma once
// The bubble that rises from a tree at each automatic production, then returns to its pool.
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

class GameObject;

class BubbleView : public Component {
 public:
  static GameObject* Build(GameObject* parent);
  void Init();

  GameObject* bubbleRect = nullptr;
  float timeToFly = 1;
  bool isLeft = false;  // which way the bubble sways
  Vec2 startPos, endPos;
};
