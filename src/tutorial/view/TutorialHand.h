#pragma once
// The pointing hand of a step: it bobs for ever, back and forth.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class GameObject;

enum class HandMoveType { Type1 = 0, Type2 = 1 };

class TutorialHand : public Component {
 public:
  Handle<GameObject> hand;
  HandMoveType moveType = HandMoveType::Type2;

 protected:
  void Start() override;
};
