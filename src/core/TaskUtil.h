#pragma once
// Runs an action once after a delay of frame time, in a routine owned by a host component: when
// the host is destroyed or deactivated first, the action never runs.
#include <functional>

#include "platform/scene/Routine.h"

class Component;

class TaskUtil {
 public:
  using Action = std::function<void()>;

  // The handle lets the caller stop it before it runs.
  static RoutineHandle Schedule(Component* host, Action action, float delay);
  static void InvokeDelay(Component* host, Action action, float delay);
  static Routine DelayRoutine(Action action, float delay);
};
