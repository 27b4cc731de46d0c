/*
 * Answers what the canvas groups from an object up to its root decide together. Each query walks
 * the parents afresh, skips disabled groups and, where it finds none, gives full opacity or
 * permission.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"

float CanvasGroup::InheritedAlpha(const GameObject* object) {
  float alpha = 1;
  // The object's own group counts too: 0.5 here under a parent's 0.5 gives 0.25.
  for (const GameObject* o = object; o; o = o->Parent())
    if (auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled()) alpha *= group->alpha;
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->Parent())
    if (auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->interactable) return false;
  return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->Parent())
    if (auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->blocksRaycasts) return false;
  return true;
}
