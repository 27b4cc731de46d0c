#pragma once
// Listeners that can be added and removed at run time, also from inside a notification: a removed
// listener is not called again (not even later in the same walk); one added during a walk is
// called from the next notification on. Adding and removing take constant time.
#include <functional>
#include <unordered_map>
#include <utility>

#include "platform/ui/ListenerSlots.h"

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {
    const int id = nextId++;
    slotOf.emplace(id, slots.Add(std::move(listener)));
    return id;
  }
  void Remove(int id) {
    auto found = slotOf.find(id);
    if (found == slotOf.end()) return;
    slots.Remove(found->second);
    slotOf.erase(found);
  }
  void Clear() {
    slots.Clear();
    slotOf.clear();
  }
  size_t Count() const { return slots.Count(); }

  void Notify(Args... args) {
    slots.Walk(false, [&](const Listener& listener) {
      if (listener) listener(args...);
    });
  }

 private:
  ListenerSlots<Listener> slots;
  std::unordered_map<int, typename ListenerSlots<Listener>::Slot> slotOf;
  int nextId = 1;
};
