#pragma once
// A decorative cloud drifting back and forth between two local x bounds.
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class CloudItemMoved : public Component {
 public:
  float xMin = -100;
  float xMax = 100;
  float moveSpeed = 20;
  int direction = 1;
  RoutineHandle coPingPong;

 protected:
  void Start() override;
  void Update() override;
};
