#pragma once
// A named node of the scene: an active flag, a RectTransform, owned children and owned components.
// Destroy is deferred to the end of the frame. Objects are made with Create and never deleted by
// hand; keep a Handle where a reference may outlive its target.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"
#include "platform/scene/RectTransform.h"

class Scene;

class GameObject final : public Object {
 public:
  // A new active object, the last child of `parent`, or a root of the active scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Marks for destruction at the end of the frame (children and components with it); deactivates now.
  static void Destroy(GameObject* object);
  // Destroys a whole tree now, outside a frame (scene unload, shutdown, tests).
  static void DestroyImmediate(GameObject* object);

  ~GameObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  // "Root/Child/Grandchild"
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf; }
  // Kept until the hierarchy changes, so asking costs no walk up the parents.
  bool ActiveInHierarchy() const;
  // Enables or disables the components of the subtree whose hierarchy activity changes.
  void SetActive(bool active);
  bool IsDestroying() const { return destroying; }

  RectTransform& Transform() { return transform; }
  const RectTransform& Transform() const { return transform; }

  GameObject* Parent() const { return parent; }
  // Moves the object under `newParent` (null: a scene root) as its last child. With
  // keepWorldPosition the pivot keeps its world position.
  void SetParent(GameObject* newParent, bool keepWorldPosition = false);
  size_t ChildCount() const { return children.size(); }
  GameObject* Child(size_t index) const { return children[index].get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Marks a root object to survive scene loads.
  void DontDestroyOnLoad();
  bool SurvivesSceneLoad() const { return survivesSceneLoad; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // this object first, depth first
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;  // this object first, then up
  size_t ComponentCount() const { return components.size(); }
  Component* ComponentAt(size_t index) const { return components[index].get(); }

  // The first descendant (depth first) whose path ends with `pathSuffix` ("A/B" allowed).
  GameObject* Find(std::string_view pathSuffix, bool includeInactive = true) const;
  // The same over every loaded root, surviving ones included.
  static GameObject* FindAnywhere(std::string_view pathSuffix, bool includeInactive = true);
  bool PathEndsWith(std::string_view pathSuffix) const;

  // Changes whenever an object is made, moved, reordered, activated, deactivated or destroyed, or
  // a component is added, enabled, disabled or removed: what is kept about activity is worked out
  // again when it differs.
  static uint64_t HierarchyVersion() { return hierarchyVersion; }
  static void HierarchyChanged() {
    ++hierarchyVersion;
    ++structureVersion;
  }
  // Changes like HierarchyVersion, except when only an object's activity or a component's enabled
  // flag changed: what is kept of the scene's shape (drawing lists, which check activity as they
  // are walked) stays valid when pooled objects are shown and hidden.
  static uint64_t StructureVersion() { return structureVersion; }
  static void ActivityChanged() { ++hierarchyVersion; }

 private:
  friend class Scene;
  friend class Engine;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  void DestroyComponentLater(Component* component);

  std::string name;
  bool activeSelf = true;
  bool destroying = false;
  bool survivesSceneLoad = false;
  RectTransform transform{*this};
  GameObject* parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> children;
  std::vector<std::unique_ptr<Component>> components;
  mutable uint64_t activityVersion = 0;  // the hierarchy version `activeInHierarchy` was worked out at
  mutable bool activeInHierarchy = false;

  static inline uint64_t hierarchyVersion = 1;
  static inline uint64_t structureVersion = 1;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children)
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !ActiveInHierarchy()) return found;
  for (auto& c : components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) found.push_back(t);
  for (auto& child : children) {
    auto more = child->GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}
