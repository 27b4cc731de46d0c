/*
 * Drives one routine as a stack of coroutine frames, resuming the innermost and recording what it
 * waits for. Resume publishes this state as running, so that awaiters reached inside the coroutine
 * can call WaitSeconds, AwaitChild and the like on it; Ready later tests the recorded wait. The
 * stack owns its frames and destroys them innermost first.
 */
#include "platform/scene/RoutineState.h"

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/time/Time.h"

namespace {

// Frame time is summed from float deltas: 60 frames of 1/60 must count as one second.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

RoutineState::RoutineState(Component* host) : host(host) {}

RoutineState::~RoutineState() { DestroyFrames(); }

std::shared_ptr<RoutineState> RoutineState::MakeEnded() {
  auto state = std::make_shared<RoutineState>(nullptr);
  state->ended = true;
  return state;
}

void RoutineState::Push(Routine::Coroutine coroutine) {
  if (coroutine) stack.push_back(coroutine);
}

void RoutineState::Resume() {
  if (ended) return;
  // A routine may start another during its step, which nests Resume; the outer one is put back
  // afterwards.
  RoutineState* outer = running;
  running = this;
  resuming = true;
  while (!ended && !stack.empty()) {
    Routine::Coroutine top = stack.back();
    // This has to precede resume, since an awaiter inside the coroutine then overwrites this
    // default with its own wait.
    WaitFrame();  // a bare suspension waits one frame
    top.resume();
    if (ended) break;
    if (top.done()) {
      // The promise lives inside the frame, so the exception is copied out before destroy.
      std::exception_ptr failure = top.promise().exception;
      stack.pop_back();
      top.destroy();
      if (failure) {
        ReportFailure(failure);
        // A failure in a child ends the whole stack; the routines awaiting it are not resumed.
        ended = true;
      }
      continue;  // back in the awaiting routine, if any
    }
    // Awaiting a child and an ordinary wait both leave the coroutine suspended, and this flag
    // tells them apart.
    if (childPushed) {
      childPushed = false;
      continue;  // run the child routine up to its first wait
    }
    break;
  }
  resuming = false;
  running = outer;
  if (stack.empty()) ended = true;
  if (ended) DestroyFrames();
}

bool RoutineState::Ready() const {
  const int64_t frame = Time::FrameCount();
  switch (wait) {
    case Wait::Frame: return frame > waitFrame;
    // A 0.5 s wait begun at time 2.0 is over at 2.499995, since 0.499995 reaches 0.49999, but
    // never within the frame it began in.
    case Wait::Seconds: return frame > waitFrame && Time::TotalTime() - waitStart >= waitSeconds - kTimeEpsilon;
    case Wait::RealSeconds:
      return frame > waitFrame && Time::UnscaledTotalTime() - waitStart >= waitSeconds - kTimeEpsilon;
    case Wait::Condition: return frame > waitFrame && condition();
    // No frame check here: if the awaited routine ended earlier in the same tick, this one
    // continues in that tick. A null state counts as ended.
    case Wait::OtherRoutine: return !awaited || awaited->Ended();
  }
  return true;
}

// During Resume just the flag is set, because destroying a coroutine that is not suspended is
// undefined behaviour; Resume frees the frames once control returns to it.
void RoutineState::Stop() {
  if (ended) return;
  ended = true;
  // A routine stopping itself (or its host) finishes its current step first.
  if (!resuming) DestroyFrames();
}

void RoutineState::WaitFrame() {
  wait = Wait::Frame;
  waitFrame = Time::FrameCount();
  condition = nullptr;
  awaited.reset();
}

void RoutineState::WaitSeconds(float seconds, bool realTime) {
  // WaitFrame stamps the frame and clears the previous condition and awaited routine, so it comes
  // before the specific fields are set.
  WaitFrame();
  wait = realTime ? Wait::RealSeconds : Wait::Seconds;
  waitStart = realTime ? Time::UnscaledTotalTime() : Time::TotalTime();
  waitSeconds = seconds;
}

void RoutineState::WaitCondition(std::function<bool()> value) {
  WaitFrame();
  wait = Wait::Condition;
  condition = std::move(value);
}

void RoutineState::WaitRoutine(std::shared_ptr<RoutineState> other) {
  WaitFrame();
  wait = Wait::OtherRoutine;
  awaited = std::move(other);
}

void RoutineState::AwaitChild(Routine::Coroutine child) {
  stack.push_back(child);
  childPushed = true;
}

void RoutineState::DestroyFrames() {
  while (!stack.empty()) {
    Routine::Coroutine frame = stack.back();
    stack.pop_back();
    frame.destroy();
  }
  condition = nullptr;
  awaited.reset();
}

void RoutineState::ReportFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    Log::Error("Routine failed: {}", error.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown error");
  }
}
