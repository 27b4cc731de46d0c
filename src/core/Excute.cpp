#include "core/Excute.h"

#include <algorithm>

#include "core/Timer.h"

void Excute::AddExcuteTimerItem(Timer* item) { timer.push_back(item); }

void Excute::RemoveExcuteTimerItem(Timer* item) {
  auto found = std::find(timer.begin(), timer.end(), item);
  if (found != timer.end()) timer.erase(found);
}

void Excute::Forget(Timer* item) {
  std::erase(timer, item);
  std::replace(scratch.begin(), scratch.end(), item, static_cast<Timer*>(nullptr));
}

void Excute::Update() {
  scratch.assign(timer.begin(), timer.end());
  // By index: a handler may destroy a timer that is still ahead in this pass (Forget nulls it).
  for (size_t i = scratch.size(); i-- > 0;) {
    if (i >= scratch.size()) continue;
    if (Timer* item = scratch[i]) item->LocalUpdate();
  }
}
