#pragma once
// Listeners that can be added and removed at run time, also from inside a notification: a removed
// listener is not called again (not even later in the same walk); one added during a walk is
// called from the next notification on.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {
    entries.push_back({nextId, std::move(listener), false});
    return nextId++;
  }
  void Remove(int id) {
    for (auto& entry : entries)
      if (entry.id == id) entry.removed = true;
    Compact();
  }
  void Clear() {
    for (auto& entry : entries) entry.removed = true;
    Compact();
  }
  size_t Count() const {
    size_t count = 0;
    for (const auto& entry : entries) count += entry.removed ? 0 : 1;
    return count;
  }

  void Notify(Args... args) {
    ++walking;
    const size_t count = entries.size();  // later additions wait for the next notification
    for (size_t i = 0; i < count; ++i) {
      if (entries[i].removed) continue;
      auto listener = entries[i].listener;  // the entry may move while it runs
      listener(args...);
    }
    --walking;
    Compact();
  }

 private:
  struct Entry {
    int id;
    Listener listener;
    bool removed;
  };
  void Compact() {
    if (walking == 0) std::erase_if(entries, [](const Entry& e) { return e.removed; });
  }

  std::vector<Entry> entries;
  int nextId = 1;
  int walking = 0;
};
