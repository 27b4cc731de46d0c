#pragma once
// One started routine: its host, the stack of coroutines (a routine awaiting a child routine sits
// below it) and what the innermost one waits for. Shared by the scheduler, the host and handles.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"

class RoutineState {
 public:
  enum class Wait { Frame, Seconds, RealSeconds, Condition, OtherRoutine };

  explicit RoutineState(Component* host);
  ~RoutineState();
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;

  // A state that has already ended (refused starts).
  static std::shared_ptr<RoutineState> MakeEnded();
  // The routine whose coroutine is running now, or null.
  static RoutineState* Running() { return running; }

  bool Ended() const { return ended; }
  Component* Host() const { return host.Get(); }
  void Push(Routine::Coroutine coroutine);
  // Runs the innermost coroutine until it waits again or the whole routine ends.
  void Resume();
  // Whether the current wait is over. May throw (a condition that throws).
  bool Ready() const;
  void Stop();

  void WaitFrame();
  void WaitSeconds(float seconds, bool realTime);
  void WaitCondition(std::function<bool()> condition);
  void WaitRoutine(std::shared_ptr<RoutineState> other);
  void AwaitChild(Routine::Coroutine child);

 private:
  void DestroyFrames();
  static void ReportFailure(const std::exception_ptr& failure);

  static inline RoutineState* running = nullptr;

  Handle<Component> host;
  std::vector<Routine::Coroutine> stack;  // innermost last
  Wait wait = Wait::Frame;
  int64_t waitFrame = 0;
  double waitStart = 0;
  double waitSeconds = 0;
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> awaited;
  bool ended = false;
  bool resuming = false;
  bool childPushed = false;
};
