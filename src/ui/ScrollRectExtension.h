#pragma once
// Scrolling a list so that an item sits in the middle of the visible area.
#include "platform/math/Vec2.h"

class GameObject;
class ScrollRect;

class ScrollRectExtension {
 public:
  // The normalized position that centres `target` (a rectangle inside the content).
  // With `offsetY` the item comes to rest that far above the centre.
  static Vec2 CenterPosition(ScrollRect* scrollRect, GameObject* target, float offsetY = 0);
  static void CenterOnItem(ScrollRect* scrollRect, GameObject* target);
  // World position of a rectangle's centre.
  static Vec2 GetWidgetWorldPoint(GameObject* target);
  static Vec2 GetWorldPointInWidget(GameObject* target, Vec2 worldPoint);
};
