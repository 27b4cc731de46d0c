/*
 * Start runs a routine to its first wait and keeps it if it has not ended; Tick stops routines
 * whose host is gone or inactive and resumes the others that are ready. Routines started during a
 * tick go to a side list, which Compact joins to the main one afterwards, so Start never grows the
 * vector being walked.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/RoutineState.h"

RoutineScheduler& RoutineScheduler::Instance() {
  // Never destroyed: components alive at exit stop their routines through it.
  static auto* scheduler = new RoutineScheduler();
  return *scheduler;
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component& host, Routine routine) {
  auto state = std::make_shared<RoutineState>(&host);
  state->Push(routine.Release());
  state->Resume();
  if (!state->Ended()) (ticking ? started : running).push_back(state);
  return state;
}

void RoutineScheduler::Tick() {
  ticking = true;
  const size_t count = running.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState* state = running[i].get();
    if (state->Ended()) continue;
    Component* host = state->Host();
    if (!host || !host->IsActiveAndEnabled()) {
      state->Stop();
      continue;
    }
    bool ready = false;
    try {
      // A throwing condition leaves ready false and stops its own routine, while the loop goes on
      // to the next one.
      ready = state->Ready();
    } catch (const std::exception& error) {
      Log::Error("Routine failed: {}", error.what());
      state->Stop();
    } catch (...) {
      Log::Error("Routine failed with an unknown error");
      state->Stop();
    }
    if (ready) state->Resume();
  }
  ticking = false;
  Compact();
}

void RoutineScheduler::Compact() {
  // Erasing keeps the order of the rest, and newcomers are appended after it, which preserves
  // start order.
  std::erase_if(running, [](const std::shared_ptr<RoutineState>& state) { return state->Ended(); });
  for (auto& state : started)
    if (!state->Ended()) running.push_back(std::move(state));
  started.clear();
}

void RoutineScheduler::Clear() {
  std::vector<std::shared_ptr<RoutineState>> all;
  all.swap(running);
  // Both lists are emptied before the first Stop, because destroying frames runs the destructors
  // of their locals.
  all.insert(all.end(), started.begin(), started.end());
  started.clear();
  for (auto& state : all) state->Stop();
}
