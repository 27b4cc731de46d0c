#pragma once
// The engine's live scene graph: root lists, the update list in creation order, components waiting
// for their start step, and objects and components waiting for end-of-frame destruction.
// Internal to the scene layer; the game talks to GameObject, Component, Engine and SceneManager.
#include <exception>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Handle.h"

class Component;
class GameObject;

class Scene {
 public:
  static Scene& Current();

  // Roots: surviving ones first, then the active scene's, each in creation order.
  std::vector<GameObject*> Roots() const;
  void AddRoot(std::unique_ptr<GameObject> root);
  // The list that owns `object`: its parent's children or one of the root lists.
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(const GameObject& object);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  void MoveToSurvivors(GameObject& root);

  void Register(Component& component);
  void Unregister(Component& component);

  void StartPending();
  void UpdateAll();

  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  void DestroyPending();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  // Every root (surviving ones only when asked), with OnDestroy.
  void DestroyRoots(bool includeSurvivors);
  void ReleaseKept();
  void Clear();
  // Keeps something the loaded scene's objects point at (the state they show) until they are
  // gone: it is dropped after the scene's last object, when the next scene loads or at Clear.
  void KeepUntilUnload(std::shared_ptr<void> resource) { kept.push_back(std::move(resource)); }

  // Calls OnEnable / OnDisable on every component of the subtree whose activity changed.
  static void RefreshActivity(GameObject& root);
  static void RefreshComponent(Component& component);
  // Marks the subtree as being destroyed and disables it.
  static void MarkDestroying(GameObject& root);

  // Runs one engine callback; an exception it throws is logged and goes no further.
  template <class F>
  static void Guarded(const char* what, F&& call) {
    try {
      call();
    } catch (const std::exception& error) {
      Log::Error("{} failed: {}", what, error.what());
    } catch (...) {
      Log::Error("{} failed with an unknown error", what);
    }
  }

  // Live components in creation order (pause, quit).
  std::vector<Handle<Component>> LiveComponents() const;

 private:
  static void CollectComponents(GameObject& root, std::vector<Handle<Component>>& out);
  static void MarkSubtree(GameObject& root);
  void ApplyQueuedUpdateListChanges();

  std::vector<std::unique_ptr<GameObject>> survivors;
  std::vector<std::shared_ptr<void>> kept;
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<Component*> updateList;
  std::vector<Component*> queuedAdditions;
  bool walkingUpdateList = false;
  bool updateListHasHoles = false;
  std::vector<Handle<Component>> pendingStart;
  std::vector<Handle<Component>> spareStartBatch;  // the buffer StartPending worked through last
  std::vector<Handle<GameObject>> pendingObjectDestruction;
  std::vector<Handle<Component>> pendingComponentDestruction;
};
