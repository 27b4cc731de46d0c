#pragma once
// Ticks every registered Timer once per frame, from its first frame on. The pass works on a copy
// of the list taken at its start and walks it from last to first, so timers registered or removed
// by a handler take part from the next frame on.
#include <vector>

#include "platform/scene/Component.h"

class Timer;

class Excute : public Component {
 public:
  static inline Excute* instance = nullptr;

  // A timer may be registered more than once.
  void AddExcuteTimerItem(Timer* item);
  // Removes the first occurrence.
  void RemoveExcuteTimerItem(Timer* item);
  // A timer that is being destroyed: every occurrence goes, also from the pass in progress.
  void Forget(Timer* item);

  const std::vector<Timer*>& Timers() const { return timer; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<Timer*> timer;
  std::vector<Timer*> scratch;
};
