#pragma once
// One pointer (the mouse or a finger) as the event system hands it to handlers. Positions are in
// canvas units (1080 x 1920 reference, y up).
#include "platform/math/Vec2.h"

class GameObject;

struct PointerEventData {
  int pointerId = 0;                   // -1 the mouse, else the finger's index
  Vec2 position;                       // where the pointer is now
  Vec2 pressPosition;                  // where it went down
  Vec2 delta;                          // movement since the previous event
  Vec2 scrollDelta;                    // wheel movement in canvas units (y > 0: the wheel turned up)
  GameObject* pointerEnter = nullptr;  // the front-most object hit now
  GameObject* pointerPress = nullptr;  // the object that took the press
  GameObject* pointerDrag = nullptr;   // the object that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;  // a handler may mark the event as consumed
};
