#pragma once
// Keeps every running routine and resumes the ready ones once per frame, in start order.
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"

class Component;
class RoutineState;

class RoutineScheduler {
 public:
  static RoutineScheduler& Instance();

  // Runs the routine up to its first wait; it is kept only if it did not end there.
  std::shared_ptr<RoutineState> Start(Component& host, Routine routine);
  void Tick();
  // Stops and forgets every routine.
  void Clear();
  size_t RunningCount() const { return running.size() + started.size(); }

 private:
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> running;
  std::vector<std::shared_ptr<RoutineState>> started;  // started during a tick, joined after it
  bool ticking = false;
};
