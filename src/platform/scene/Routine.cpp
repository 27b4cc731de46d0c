/*
 * Manages ownership of coroutine frames and turns co_await into a wait recorded on the running
 * RoutineState. The await_suspend methods ignore the handle they are given and find that state
 * through RoutineState::Running, which is set while RoutineState::Resume runs. The recorded wait
 * is tested later, when the scheduler asks Ready.
 */
#include "platform/scene/Routine.h"

#include "platform/log/Log.h"
#include "platform/scene/RoutineState.h"

namespace {

RoutineState* RunningOrComplain(const char* what) {
  RoutineState* state = RoutineState::Running();
  if (!state) Log::Error("{} awaited outside a routine started with StartRoutine", what);
  return state;
}

}  // namespace

Routine::Routine(Routine&& other) noexcept : coroutine(other.coroutine) { other.coroutine = nullptr; }

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The frame held so far is destroyed before the new one is taken; the self-assignment check
    // keeps that from destroying the frame being moved.
    if (coroutine) coroutine.destroy();
    coroutine = other.coroutine;
    other.coroutine = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (coroutine) coroutine.destroy();
}

Routine::Coroutine Routine::Release() {
  Coroutine released = coroutine;
  coroutine = nullptr;
  return released;
}

bool Routine::await_suspend(std::coroutine_handle<> /*awaiting*/) {
  // Returning false resumes the awaiting coroutine at once, so an empty routine counts as already
  // finished.
  if (!coroutine) return false;
  RoutineState* state = RunningOrComplain("A child routine");
  if (!state) return false;
  // Release empties this object, so its destructor leaves alone the frame that the state's stack
  // now owns.
  state->AwaitChild(Release());
  return true;
}

bool RoutineHandle::IsRunning() const { return state && !state->Ended(); }

void RoutineHandle::Stop() {
  if (state) state->Stop();
}

void RoutineHandle::await_suspend(std::coroutine_handle<> /*awaiting*/) {
  if (RoutineState* running = RunningOrComplain("A routine handle")) running->WaitRoutine(state);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> /*awaiting*/) const {
  if (RoutineState* running = RunningOrComplain("WaitForSeconds")) running->WaitSeconds(seconds, false);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> /*awaiting*/) const {
  if (RoutineState* running = RunningOrComplain("WaitForSecondsRealtime")) running->WaitSeconds(seconds, true);
}

void NextFrame::await_suspend(std::coroutine_handle<> /*awaiting*/) const {
  if (RoutineState* running = RunningOrComplain("NextFrame")) running->WaitFrame();
}

void WaitUntil::await_suspend(std::coroutine_handle<> /*awaiting*/) const {
  if (RoutineState* running = RunningOrComplain("WaitUntil")) running->WaitCondition(condition);
}
