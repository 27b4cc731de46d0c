/*
 * Moves a cloud sideways at constant speed, in a random direction at first, and turns it round at
 * either bound.
 */
#include "board/view/CloudItemMoved.h"

#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void CloudItemMoved::Start() { direction = Random::Value() < 0.5f ? 1 : -1; }

void CloudItemMoved::Update() {
  RectTransform& transform = Transform();
  Vec2 position = transform.LocalPosition();
  position.x += moveSpeed * static_cast<float>(direction) * Time::DeltaTime();
  transform.SetLocalPosition(position);
  // Setting the sign, not flipping it, keeps a cloud that overshot from reversing again on the
  // next frame.
  if (position.x >= xMax) direction = -1;
  if (position.x <= xMin) direction = 1;
}
