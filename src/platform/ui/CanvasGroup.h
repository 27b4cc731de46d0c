#pragma once
// Applies to every graphic under its object: an opacity that multiplies theirs (popups fade as a
// whole), whether controls under it are interactable and whether its graphics take pointer hits.
#include "platform/scene/Component.h"

class GameObject;

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha; }
  void SetAlpha(float value) { alpha = value < 0 ? 0 : (value > 1 ? 1 : value); }
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

  // Product of the enabled groups' opacities from `object` up to the root.
  static float InheritedAlpha(const GameObject* object);
  // False when an enabled group on `object` or above is not interactable.
  static bool AllowsInteraction(const GameObject* object);
  // False when an enabled group on `object` or above does not block raycasts.
  static bool AllowsRaycasts(const GameObject* object);

 private:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
