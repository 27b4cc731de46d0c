#pragma once
// Routines: C++20 coroutines run by the frame loop on behalf of a host component.
//
//   Routine Blink(Handle<Image> image) {          // arguments by value, never references
//     while (true) { co_await WaitForSeconds(0.5f); ... }
//   }
//   RoutineHandle h = StartRoutine(Blink(image));  // inside a component
//
// A routine runs synchronously up to its first co_await when started. It can wait for frame
// time (WaitForSeconds, scaled; resumed in the first frame in which that much frame time has
// passed since the wait began, never earlier), real time (WaitForSecondsRealtime), the next
// frame (NextFrame), a condition checked once per frame (WaitUntil), or another routine
// (co_await a Routine runs it as a child; co_await a RoutineHandle waits for it to end).
// It stops when its host is destroyed, disabled or its object deactivated, or by its handle.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

class Component;
class RoutineState;

class Routine {
 public:
  struct promise_type;
  using Coroutine = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it as a child of the awaiting one and resumes when it finishes.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> awaiting);
  void await_resume() const noexcept {}

  Coroutine Release();  // hands the coroutine to the scheduler

 private:
  explicit Routine(Coroutine coroutine) : coroutine(coroutine) {}
  Coroutine coroutine;
};

// A handle to a started routine. Copies refer to the same routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state(std::move(state)) {}
  bool IsRunning() const;
  void Stop();  // no effect when already ended

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(std::coroutine_handle<> awaiting);
  void await_resume() const noexcept {}

  const std::shared_ptr<RoutineState>& State() const { return state; }

 private:
  std::shared_ptr<RoutineState> state;
};

struct WaitForSeconds {
  explicit WaitForSeconds(float seconds) : seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> awaiting) const;
  void await_resume() const noexcept {}
  float seconds;
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> awaiting) const;
  void await_resume() const noexcept {}
  float seconds;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> awaiting) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<> awaiting) const;
  void await_resume() const noexcept {}
  std::function<bool()> condition;
};

// The coroutine side of a Routine: it starts suspended so the scheduler decides when it first
// runs, and keeps an escaping exception for the scheduler to report.
struct Routine::promise_type {
  std::exception_ptr exception;

  Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};
