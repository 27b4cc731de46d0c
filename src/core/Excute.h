#pragma once
// Ticks every registered Timer once per frame. The pass works on a copy
// of the list taken at its start and walks it from last to first, so timers registered or removed
// by a handler take part from the next frame on.
#include <vector>

class Timer;

class Excute {
 public:
  // The ticker of the running game session; null when no game runs.
  static Excute* Instance();

  // A timer may be registered more than once.
  void AddExcuteTimerItem(Timer* item);
  // Removes the first occurrence.
  void RemoveExcuteTimerItem(Timer* item);
  // A timer that is being destroyed: every occurrence goes, also from the pass in progress.
  void Forget(Timer* item);

  const std::vector<Timer*>& Timers() const { return timer; }

  // One pass over every registered timer; the game session runs it once per frame.
  void Update();

 private:
  std::vector<Timer*> timer;
  std::vector<Timer*> scratch;
};
