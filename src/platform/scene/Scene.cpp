/*
 * Owns the root objects, in one list for scene roots and one for survivors, and runs component
 * callbacks for starting, updating, enabling, disabling and destroying. Callbacks may create,
 * show, hide or destroy things, so the walks use swapped-out batches, holes in the update list and
 * Handles that read null once their target is gone. RefreshActivity matches OnEnable and OnDisable
 * to the current state and queues first Starts for StartPending. Destruction marks the target,
 * refreshes it, calls OnDestroy and then frees it.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

Scene& Scene::Current() {
  // Never destroyed: objects still alive at exit unregister from it.
  static auto* scene = new Scene();
  return *scene;
}

// Survivors come first, and the pointers do not own: the scene's lists still do.
std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> all;
  all.reserve(survivors.size() + roots.size());
  for (auto& root : survivors) all.push_back(root.get());
  for (auto& root : roots) all.push_back(root.get());
  return all;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
  GameObject::HierarchyChanged();
  root->parent = nullptr;
  (root->survivesSceneLoad ? survivors : roots).push_back(std::move(root));
}

// The list is chosen from the object's own parent and flag, so these must agree with where the
// object is actually stored.
std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(const GameObject& object) {
  if (object.parent) return object.parent->children;
  return object.survivesSceneLoad ? survivors : roots;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
  auto& siblings = SiblingsOf(object);
  // Searched from the back: the newest objects are the ones most often removed.
  for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
    if (it->get() != &object) continue;
    // Ownership is moved out first; erasing a filled entry would destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base lies one past its element, so stepping on once before base() gives
    // the forward iterator to the same entry.
    siblings.erase(std::next(it).base());
    GameObject::HierarchyChanged();
    owned->parent = nullptr;
    return owned;
  }
  return nullptr;
}

void Scene::MoveToSurvivors(GameObject& root) {
  if (root.survivesSceneLoad) return;
  // Detach picks the list by the flag, so it must run before the flag changes. A child passed here
  // leaves its parent and becomes a root.
  auto owned = Detach(root);
  root.survivesSceneLoad = true;
  if (owned) survivors.push_back(std::move(owned));
}

void Scene::Register(Component& component) {
  // A component registered during UpdateAll waits in the queue and gets its first Update in a
  // later walk.
  if (walkingUpdateList) {
    queuedAdditions.push_back(&component);
  } else {
    component.updateIndex = updateList.size();
    updateList.push_back(&component);
  }
}

void Scene::Unregister(Component& component) {
  // A queued component has no slot yet, so the slot is checked to hold this very component.
  // Clearing it instead of erasing keeps the indexes of a running walk valid.
  if (component.updateIndex < updateList.size() && updateList[component.updateIndex] == &component) {
    updateList[component.updateIndex] = nullptr;
    updateListHasHoles = true;
  } else {
    std::erase(queuedAdditions, &component);
  }
  component.updateIndex = SIZE_MAX;
}

void Scene::ApplyQueuedUpdateListChanges() {
  if (updateListHasHoles) {
    std::erase(updateList, nullptr);
    // Erasing shifts later entries: [A, null, C] becomes [A, C] and C's index goes from 2 to 1.
    // Without this, Unregister would look in the wrong slot. Holes go first so that the additions
    // below get their final indexes.
    for (size_t i = 0; i < updateList.size(); ++i) updateList[i]->updateIndex = i;
    updateListHasHoles = false;
  }
  for (Component* added : queuedAdditions) {
    added->updateIndex = updateList.size();
    updateList.push_back(added);
  }
  queuedAdditions.clear();
}

void Scene::StartPending() {
  // Components enabled while starting wait for the next frame. One that was disabled again
  // before its turn is queued anew when it is next enabled.
  // The queue's buffers are passed back and forth, so that pooled objects shown before their
  // first Start allocate nothing.
  std::vector<Handle<Component>> batch;
  batch.swap(spareStartBatch);
  batch.clear();
  // The pending list receives the emptied spare buffer, and the batch takes the queued handles, so
  // components enabled by a Start land in a separate list.
  batch.swap(pendingStart);
  for (auto& handle : batch) {
    Component* component = handle.Get();
    // A component enabled, disabled and enabled again before its turn is queued twice; the started
    // flag makes the second entry do nothing.
    if (!component || component->started || !component->IsActiveAndEnabled()) continue;
    // Set before the call, so that a component toggled inside its own Start is not queued for
    // another.
    component->started = true;
    Guarded("Start", [component] { component->Start(); });
  }
  // The larger buffer is kept as the spare for the next call.
  if (batch.capacity() > spareStartBatch.capacity()) batch.swap(spareStartBatch);
}

void Scene::UpdateAll() {
  walkingUpdateList = true;
  const size_t count = updateList.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = updateList[i];
    // An enabled component gets no Update until StartPending has marked it started.
    if (!component || !component->started || !component->IsActiveAndEnabled()) continue;
    Guarded("Update", [component] { component->Update(); });
  }
  walkingUpdateList = false;
  ApplyQueuedUpdateListChanges();
}

void Scene::QueueDestroy(GameObject& object) { pendingObjectDestruction.emplace_back(&object); }

void Scene::QueueDestroy(Component& component) { pendingComponentDestruction.emplace_back(&component); }

void Scene::DestroyPending() {
  // OnDestroy may destroy more; those go in the same end of frame.
  while (!pendingObjectDestruction.empty() || !pendingComponentDestruction.empty()) {
    // Each pass empties the member lists before walking them, so what OnDestroy queues is picked
    // up by the next pass. An entry whose target has already died resolves to null and is skipped.
    std::vector<Handle<Component>> components;
    components.swap(pendingComponentDestruction);
    for (auto& handle : components)
      if (Component* component = handle.Get()) DestroyComponentNow(*component);
    std::vector<Handle<GameObject>> objects;
    objects.swap(pendingObjectDestruction);
    for (auto& handle : objects)
      if (GameObject* object = handle.Get()) DestroyNow(*object);
  }
}

// Parents come before their children, and an object's components keep their stored order. Handles
// are collected because callbacks may free later entries.
void Scene::CollectComponents(GameObject& root, std::vector<Handle<Component>>& out) {
  for (auto& component : root.components) out.emplace_back(component.get());
  for (auto& child : root.children) CollectComponents(*child, out);
}

void Scene::RefreshActivity(GameObject& root) {
  // One kept buffer per depth (OnEnable and OnDisable may show or hide more): showing and hiding
  // pooled objects allocates nothing once the buffers have grown.
  static std::vector<std::vector<Handle<Component>>> buffers;
  static size_t depth = 0;
  if (depth == buffers.size()) buffers.emplace_back();
  std::vector<Handle<Component>> components;
  // The buffer is taken out of its slot, so a nested call that grows the outer vector cannot move
  // the one being walked.
  components.swap(buffers[depth]);
  components.clear();
  CollectComponents(root, components);
  // Raised before the callbacks: an OnEnable that shows another object from depth 0 makes the
  // nested call use buffer 1.
  ++depth;
  for (auto& handle : components)
    if (Component* component = handle.Get()) RefreshComponent(*component);
  --depth;
  components.swap(buffers[depth]);
}

void Scene::RefreshComponent(Component& component) {
  // A component not yet awoken counts as disabled, whatever its object's state.
  const bool shouldBeEnabled = component.awoken && component.IsActiveAndEnabled();
  if (shouldBeEnabled && !component.enabledCalled) {
    GameObject::ActivityChanged();
    // The flag changes before the callback, so a nested refresh from OnEnable does not call
    // OnEnable again.
    component.enabledCalled = true;
    // A component that has started once is not queued again when re-enabled.
    if (!component.started) Current().pendingStart.emplace_back(&component);
    Guarded("OnEnable", [&component] { component.OnEnable(); });
  } else if (!shouldBeEnabled && component.enabledCalled) {
    GameObject::ActivityChanged();
    component.enabledCalled = false;
    // Routines are stopped at once here, before OnDisable runs, and need not wait for the
    // scheduler's next tick to notice the inactive host.
    component.StopAllRoutines();
    Guarded("OnDisable", [&component] { component.OnDisable(); });
  }
}

void Scene::MarkSubtree(GameObject& root) {
  GameObject::HierarchyChanged();
  root.destroying = true;
  for (auto& child : root.children) MarkSubtree(*child);
}

void Scene::MarkDestroying(GameObject& root) {
  // The whole subtree is marked before the refresh runs callbacks, so they find its objects
  // already flagged as being destroyed.
  MarkSubtree(root);
  RefreshActivity(root);
}

void Scene::DestroyNow(GameObject& object) {
  Handle<GameObject> target(&object);
  if (!object.destroying) MarkDestroying(object);
  std::vector<Handle<Component>> components;
  CollectComponents(object, components);
  for (auto& handle : components) {
    Component* component = handle.Get();
    // destroyCalled prevents a second OnDestroy when destruction nests; a component that never
    // awoke gets none.
    if (!component || component->destroyCalled || !component->awoken) continue;
    component->destroyCalled = true;
    Guarded("OnDestroy", [component] { component->OnDestroy(); });
  }
  // OnDestroy may have destroyed the object already.
  if (GameObject* alive = target.Get()) Detach(*alive).reset();
}

void Scene::DestroyComponentNow(Component& component) {
  Handle<Component> target(&component);
  if (!component.destroying) {
    component.destroying = true;
    RefreshComponent(component);
  }
  // The handle is resolved afresh after each step that runs callbacks, since one of them may have
  // freed the component.
  if (Component* alive = target.Get(); alive && alive->awoken && !alive->destroyCalled) {
    alive->destroyCalled = true;
    Guarded("OnDestroy", [alive] { alive->OnDestroy(); });
  }
  if (Component* alive = target.Get()) {
    auto& owned = alive->owner->components;
    auto it = std::find_if(owned.begin(), owned.end(), [alive](auto& c) { return c.get() == alive; });
    if (it != owned.end()) {
      // The component is moved out before the erase, so its destructor runs at the end of this
      // block, when the owner's list is already consistent.
      std::unique_ptr<Component> dying = std::move(*it);
      owned.erase(it);
      GameObject::HierarchyChanged();
    }
  }
}

void Scene::DestroyRoots(bool includeSurvivors) {
  // Handles are copied because DestroyNow edits the root lists, and destroying one root may
  // destroy another.
  std::vector<Handle<GameObject>> targets;
  if (includeSurvivors)
    for (auto& root : survivors) targets.emplace_back(root.get());
  for (auto& root : roots) targets.emplace_back(root.get());
  for (auto& handle : targets)
    if (GameObject* root = handle.Get()) DestroyNow(*root);
  ReleaseKept();
}

void Scene::ReleaseKept() {
  // Last made, first dropped; a resource dropped here may keep another.
  while (!kept.empty()) {
    // The resource leaves the list before it is released, so one added to kept by its destructor
    // is simply taken in the next turn.
    std::shared_ptr<void> last = std::move(kept.back());
    kept.pop_back();
    last.reset();
  }
}

void Scene::Clear() {
  // Destroy until nothing is left: OnDestroy may create objects.
  for (int round = 0; round < 8 && (!survivors.empty() || !roots.empty()); ++round) DestroyRoots(true);
  // Eight rounds bound the loop when OnDestroy keeps creating objects; the roots that remain are
  // freed here directly.
  survivors.clear();
  roots.clear();
  ReleaseKept();
  pendingStart.clear();
  pendingObjectDestruction.clear();
  pendingComponentDestruction.clear();
  ApplyQueuedUpdateListChanges();
}

std::vector<Handle<Component>> Scene::LiveComponents() const {
  std::vector<Handle<Component>> live;
  live.reserve(updateList.size() + queuedAdditions.size());
  // Holes are skipped, and components still waiting in the queue are included, so a call made
  // during UpdateAll also sees those just registered.
  for (Component* component : updateList)
    if (component && !component->destroyCalled) live.emplace_back(component);
  for (Component* component : queuedAdditions)
    if (!component->destroyCalled) live.emplace_back(component);
  return live;
}
