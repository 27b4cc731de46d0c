/*
 * Starts one-shot delayed actions as coroutines on a host; InvokeDelay is Schedule with the handle
 * dropped.
 */
#include "core/TaskUtil.h"

#include "platform/log/Log.h"
#include "platform/scene/Component.h"

RoutineHandle TaskUtil::Schedule(Component* host, Action action, float delay) {
  if (!host) {
    Log::Error("TaskUtil.Schedule without a host");
    return {};
  }
  return host->StartRoutine(DelayRoutine(std::move(action), delay));
}

void TaskUtil::InvokeDelay(Component* host, Action action, float delay) { Schedule(host, std::move(action), delay); }

// Taking `action` by value keeps it in the coroutine frame throughout the wait.
Routine TaskUtil::DelayRoutine(Action action, float delay) {
  co_await WaitForSeconds(delay);
  if (action) action();
}
