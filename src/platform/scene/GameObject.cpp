/*
 * Maintains the tree of objects: a parent owns its children, the scene owns the roots, and a move
 * takes ownership out of one list and puts it in another. Whether an object is active is cached
 * against a global version number, so a change must advance that number before activity is asked
 * for again. The scene is told to refresh a subtree only when its effective activity really
 * changed. Destroy marks an object and queues it, leaving the removal to the scene.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace {

// Splits "A/B/C" into its names; a leading '/' asks for the first name to be a root.
std::vector<std::string_view> SplitPath(std::string_view path, bool& anchoredAtRoot) {
  anchoredAtRoot = !path.empty() && path.front() == '/';
  if (anchoredAtRoot) path.remove_prefix(1);
  // "/A/B" gives the names A and B with anchoredAtRoot set. The parts are views into the caller's
  // text, so that text must outlive them.
  std::vector<std::string_view> parts;
  while (true) {
    const size_t slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

GameObject* FindBelow(const GameObject& object, std::string_view pathSuffix, bool includeInactive) {
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject* child = object.Child(i);
    // Skipping a child skips its whole subtree, here and for inactive children below.
    if (child->IsDestroying()) continue;
    if (!includeInactive && !child->ActiveInHierarchy()) continue;
    // The suffix is compared with the full path, which may reach above the starting object:
    // searching from A for "A/B" finds A's child B.
    if (child->PathEndsWith(pathSuffix)) return child;
    if (GameObject* found = FindBelow(*child, pathSuffix, includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name) : name(std::move(name)) {}

GameObject::~GameObject() { HierarchyChanged(); }

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  // The constructor is private, so make_unique cannot call it.
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  HierarchyChanged();
  if (parent) {
    raw->parent = parent;
    parent->children.push_back(std::move(object));
  } else {
    Scene::Current().AddRoot(std::move(object));
  }
  return raw;
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroying) return;
  // The handle shows whether the object still exists after MarkDestroying, before it is used
  // again.
  Handle<GameObject> target(object);
  Scene::MarkDestroying(*object);
  if (target) Scene::Current().QueueDestroy(*object);
}

void GameObject::DestroyImmediate(GameObject* object) {
  if (object) Scene::Current().DestroyNow(*object);
}

std::string GameObject::Path() const {
  std::string path = name;
  for (const GameObject* o = parent; o; o = o->parent) path = o->name + "/" + path;
  return path;
}

bool GameObject::ActiveInHierarchy() const {
  // An object's version starts at 0 and the global one at 1, so the first question always works
  // out the answer.
  if (activityVersion != hierarchyVersion) {
    // The climb ends at the first inactive object or at an ancestor whose answer is current, so
    // many objects asked in turn share the work.
    activeInHierarchy = activeSelf && !destroying && (!parent || parent->ActiveInHierarchy());
    activityVersion = hierarchyVersion;
  }
  return activeInHierarchy;
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) return;
  // Read before the flag changes, and ActivityChanged must come before the second reading or the
  // cached answer would be returned. Under an inactive parent both readings are false, so nothing
  // is refreshed.
  const bool wasActive = ActiveInHierarchy();
  activeSelf = active;
  ActivityChanged();
  if (wasActive != ActiveInHierarchy()) Scene::RefreshActivity(*this);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  // Same parent: the object only moves to the end, and its world position needs no correction.
  if (newParent == parent) {
    SetAsLastSibling();
    return;
  }
  // The walk begins at newParent itself, so moving an object under itself is refused as well.
  // Either move would make a loop of owners cut off from the scene, and walks up the parents would
  // not end.
  for (const GameObject* o = newParent; o; o = o->parent) {
    if (o == this) {
      Log::Error("Cannot move '{}' under its own descendant '{}'", Path(), newParent->Path());
      return;
    }
  }
  // Taken while the old parent still applies; once moved, the same local values may give another
  // world position.
  const Vec2 worldPivot = transform.Position();
  const bool wasActive = ActiveInHierarchy();
  auto& scene = Scene::Current();
  std::unique_ptr<GameObject> owned = scene.Detach(*this);
  if (!owned) return;
  HierarchyChanged();
  if (newParent) {
    parent = newParent;
    newParent->children.push_back(std::move(owned));
  } else {
    scene.AddRoot(std::move(owned));
  }
  if (keepWorldPosition) transform.SetPosition(worldPivot);
  if (wasActive != ActiveInHierarchy()) Scene::RefreshActivity(*this);
}

int GameObject::SiblingIndex() const {
  auto& siblings = Scene::Current().SiblingsOf(*this);
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  // Reached when the object is not in its own sibling list; SetSiblingIndex then does nothing.
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = Scene::Current().SiblingsOf(*this);
  const int from = SiblingIndex();
  if (from < 0) return;
  // Out-of-range indexes are allowed: among four siblings INT32_MAX becomes 3 and -5 becomes 0.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from != to) HierarchyChanged();
  // Rotating shifts the siblings in between by one and keeps their order. In A B C D, moving 0 to
  // 2 gives B C A D, and moving 3 to 1 gives A D B C.
  if (from < to) std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  else if (to < from) std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

void GameObject::DontDestroyOnLoad() {
  // Survival is decided per root, so the call climbs to the top and the whole tree is kept, not
  // just this object.
  GameObject* root = this;
  while (root->parent) root = root->parent;
  if (root != this)
    Log::Warning("'{}' is not a root object; its root '{}' survives scene loads instead", Path(), root->name);
  Scene::Current().MoveToSurvivors(*root);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner must be set before registering and before Awake, since Owner() and Transform()
  // dereference it.
  raw->owner = this;
  components.push_back(std::move(component));
  HierarchyChanged();
  Scene::Current().Register(*raw);
  // Awake may destroy the component, so it is refreshed afterwards only if the handle still finds
  // it.
  Handle<Component> handle(raw);
  // Set before Awake runs, so that a SetEnabled call inside Awake already reaches the scene.
  raw->awoken = true;
  Scene::Guarded("Awake", [raw] { raw->Awake(); });
  if (Component* alive = handle.Get()) Scene::RefreshComponent(*alive);
}

void GameObject::DestroyComponentLater(Component* component) {
  Scene::RefreshComponent(*component);
  Scene::Current().QueueDestroy(*component);
}

GameObject* GameObject::Find(std::string_view pathSuffix, bool includeInactive) const {
  if (pathSuffix.empty()) return nullptr;
  return FindBelow(*this, pathSuffix, includeInactive);
}

GameObject* GameObject::FindAnywhere(std::string_view pathSuffix, bool includeInactive) {
  if (pathSuffix.empty()) return nullptr;
  for (GameObject* root : Scene::Current().Roots()) {
    // The roots are tested here because FindBelow looks only at children, never at the object it
    // is given.
    if (root->destroying || (!includeInactive && !root->ActiveInHierarchy())) continue;
    if (root->PathEndsWith(pathSuffix)) return root;
    if (GameObject* found = FindBelow(*root, pathSuffix, includeInactive)) return found;
  }
  return nullptr;
}

bool GameObject::PathEndsWith(std::string_view pathSuffix) const {
  if (pathSuffix.empty()) return false;
  bool anchoredAtRoot = false;
  const auto parts = SplitPath(pathSuffix, anchoredAtRoot);
  const GameObject* o = this;
  // Names are compared from the last one upward, one parent per name, and running out of parents
  // early means no match.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (!o || o->name != *part) return false;
    o = o->parent;
  }
  // For the object A/B/C, "B/C" matches with A left over. "/B/C" does not, because an anchored
  // path must use up every parent, as "/A/B/C" does.
  return !anchoredAtRoot || o == nullptr;
}
