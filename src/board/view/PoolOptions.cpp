/*
 * Keeps the instances of one template in two lists, inactive and active. Init fills the first list
 * in advance; Active and ActiveLocal take an instance from it, or build one when none is left, and
 * Deactive puts it back. Both lists hold handles, so an instance destroyed elsewhere shows up as
 * null and is dropped.
 */
#include "board/view/PoolOptions.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

void PoolOptions::Init(GameObject* parent) {
  _Container = parent;
  for (int i = 0; i < count; ++i) {
    GameObject* instance = Make();
    // One failed build ends the filling; instances made so far stay usable.
    if (!instance) return;
    instance->SetActive(false);
    inactive.emplace_back(instance);
  }
}

GameObject* PoolOptions::Make() {
  GameObject* container = _Container.Get();
  GameObject* instance = build ? build(container) : nullptr;
  if (!instance) {
    Log::Error("Pool template {} could not be built", templateName);
    return nullptr;
  }
  // Keeps the part after the last slash: "fx/tap" becomes "tap". Without a slash rfind gives npos,
  // and npos + 1 wraps to 0, so the whole name is used.
  instance->SetName(templateName.substr(templateName.rfind('/') + 1));
  if (instance->Parent() != container) instance->SetParent(container);
  return instance;
}

// Takes from the front while Deactive appends at the back, so the longest idle instance is reused
// first. Only instances built here count as created on demand, not those from Init.
GameObject* PoolOptions::Take() {
  while (!inactive.empty()) {
    GameObject* instance = inactive.front().Get();
    inactive.erase(inactive.begin());
    if (instance && !instance->IsDestroying()) return instance;
  }
  GameObject* instance = Make();
  if (instance) ++createdOnDemand;
  return instance;
}

GameObject* PoolOptions::Active(Vec2 position, float rotation) {
  GameObject* instance = Take();
  if (!instance) return nullptr;
  instance->Transform().SetPosition(position);
  instance->Transform().SetLocalRotation(rotation);
  instance->SetActive(true);
  active.emplace_back(instance);
  return instance;
}

GameObject* PoolOptions::ActiveLocal(Vec2 localPosition, float localRotation, GameObject* parent) {
  GameObject* instance = Take();
  if (!instance) return nullptr;
  // The parent is set first because the local values below are relative to it.
  instance->SetParent(parent);
  instance->Transform().SetLocalPosition(localPosition);
  instance->Transform().SetLocalRotation(localRotation);
  instance->Transform().SetLocalScale({1, 1});
  instance->SetActive(true);
  active.emplace_back(instance);
  return instance;
}

bool PoolOptions::IsActive(const GameObject* object) const {
  return std::any_of(active.begin(), active.end(), [object](const Handle<GameObject>& h) { return h.Get() == object; });
}

// The object must not be null, since null would match the handle of a destroyed instance. False
// means this entry did not hand it out, which lets the pool try the next one.
bool PoolOptions::Deactive(GameObject* object) {
  auto found =
      std::find_if(active.begin(), active.end(), [object](const Handle<GameObject>& h) { return h.Get() == object; });
  if (found == active.end()) return false;
  active.erase(found);
  if (GameObject* container = _Container.Get(); container && object->Parent() != container)
    object->SetParent(container);
  object->SetActive(false);
  inactive.emplace_back(object);
  return true;
}

void PoolOptions::DeactiveAll() {
  // Walk a copy from the last to the first: Deactive changes the list.
  std::vector<Handle<GameObject>> handedOut = active;
  for (auto it = handedOut.rbegin(); it != handedOut.rend(); ++it)
    if (GameObject* object = it->Get()) Deactive(object);
  // Removes the handles of destroyed instances, which the loop skipped.
  active.clear();
}
