/*
 * Passes changes in a component's state on to the scene and ties its routines to its lifetime.
 * Enabling and destroying follow one order: set the flag, advance the version counters in
 * GameObject, then have the scene refresh the component. The routines it started are remembered
 * here so that they can all be stopped together.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/RoutineState.h"
#include "platform/scene/Scene.h"

// The derived part is already gone here, so a virtual call would reach only Component's own empty
// versions.
Component::~Component() {
  GameObject::HierarchyChanged();
  StopAllRoutines();
  Scene::Current().Unregister(*this);
}

RectTransform& Component::Transform() const { return owner->Transform(); }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  GameObject::ActivityChanged();
  EnabledChanged();
  // Before Attach has set the owner, as in a constructor, the flag is only stored; Attach
  // refreshes the component after Awake.
  if (owner && awoken) Scene::RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled && !destroying && owner && owner->ActiveInHierarchy(); }

void Component::Destroy(Component* component) {
  if (!component || component->destroying) return;
  // Set before the refresh so that IsActiveAndEnabled already answers false there, and a second
  // Destroy returns early.
  component->destroying = true;
  GameObject::HierarchyChanged();
  Scene::RefreshComponent(*component);
  Scene::Current().QueueDestroy(*component);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) {
    Log::Error("A routine cannot start on '{}': its component is inactive", owner ? owner->Path() : "?");
    return RoutineHandle(RoutineState::MakeEnded());
  }
  // Ended routines are dropped at each start, which keeps the list from growing on a long-lived
  // component.
  std::erase_if(routines, [](const std::shared_ptr<RoutineState>& state) { return state->Ended(); });
  auto state = RoutineScheduler::Instance().Start(*this, std::move(routine));
  // The routine may already have ended by the time Start returns; then there is nothing to stop
  // later.
  if (!state->Ended()) routines.push_back(state);
  return RoutineHandle(std::move(state));
}

void Component::StopRoutine(RoutineHandle& routine) { routine.Stop(); }

void Component::StopAllRoutines() {
  std::vector<std::shared_ptr<RoutineState>> stopping;
  // The list is emptied before anything is stopped, so a change to routines during Stop cannot
  // upset the loop.
  stopping.swap(routines);
  for (auto& state : stopping) state->Stop();
}
