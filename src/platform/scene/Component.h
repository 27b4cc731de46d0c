#pragma once
// Behaviour attached to a GameObject. The engine calls, in order: Awake (when added), OnEnable
// (when added to an active object and whenever it becomes active and enabled), Start (once, before
// its first Update), Update (every frame while active and enabled), OnDisable, OnDestroy; and
// OnApplicationPause / OnApplicationQuit on every live component.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

class GameObject;
class RectTransform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& Owner() const { return *owner; }
  RectTransform& Transform() const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;
  bool IsDestroying() const { return destroying; }
  // Removes the component at the end of the frame; disables it now.
  static void Destroy(Component* component);

  // Runs `routine` on this component. Starting a routine on an inactive host is refused (logged,
  // an ended handle is returned).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& routine);
  void StopAllRoutines();

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // After SetEnabled changed the flag (whatever the object's activity), for components whose flag
  // shapes what the scene keeps.
  virtual void EnabledChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;

  GameObject* owner = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool destroying = false;
  bool enabledCalled = false;     // OnEnable ran and OnDisable has not since
  bool destroyCalled = false;     // OnDestroy ran
  size_t updateIndex = SIZE_MAX;  // place in the engine's update list
  std::vector<std::shared_ptr<RoutineState>> routines;
};
