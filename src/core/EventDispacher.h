#pragma once
// The handler lists of one payload signature, by event name: EventDispacher<> (no payload),
// EventDispacher<T> and EventDispacher<T, U>. The game reaches them through its typed EventBus.
//
// Adding and removing take constant time, however many handlers an event has (thousands of views
// subscribe at start and leave at quit). A dispatch calls the list as it was when it began, so
// handlers may add or remove handlers (themselves included) while it runs: one removed during the
// dispatch is still called in it, one added is called from the next dispatch on. Duplicates are
// allowed; removing takes out the last occurrence. An exception thrown by a handler skips the rest
// of the dispatch and reaches the caller.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Callback.h"
#include "platform/ui/ListenerSlots.h"

class EventDispacherBase {
 public:
  virtual ~EventDispacherBase() = default;
};

template <class... Args>
class EventDispacher : public EventDispacherBase {
 public:
  using Handler = Callback<Args...>;

  void AddListener(std::string_view eventType, Handler handler) {
    std::lock_guard lock(mutex);
    auto found = lists.find(eventType);
    if (found == lists.end()) found = lists.emplace(std::string(eventType), List{}).first;
    List& list = found->second;
    const size_t hash = handler.Hash();
    list.slotsOf.emplace(hash, list.handlers.Add(std::move(handler)));
  }

  void RemoveListener(std::string_view eventType, const Handler& handler) {
    std::lock_guard lock(mutex);
    auto found = lists.find(eventType);
    if (found == lists.end()) return;
    List& list = found->second;
    auto [first, last] = list.slotsOf.equal_range(handler.Hash());
    auto newest = last;  // equal handlers: the one added last goes
    for (auto it = first; it != last; ++it) {
      if (!(list.handlers.At(it->second) == handler)) continue;
      if (newest == last || list.handlers.AddedAt(it->second) > list.handlers.AddedAt(newest->second)) newest = it;
    }
    if (newest == last) return;
    list.handlers.Remove(newest->second);
    list.slotsOf.erase(newest);
    if (list.handlers.Empty() && list.dispatching == 0) lists.erase(found);
  }

  void Dispatch(std::string_view eventType, Args... args) const {
    List* list = nullptr;
    {
      std::lock_guard lock(mutex);
      auto found = lists.find(eventType);
      if (found == lists.end()) return;
      list = &found->second;
      ++list->dispatching;
    }
    DispatchScope scope(*this, eventType, *list);
    list->handlers.Walk(true, [&](const Handler& handler) { handler(args...); });
  }

  bool HasEntry(std::string_view eventType) const {
    std::lock_guard lock(mutex);
    auto found = lists.find(eventType);
    return found != lists.end() && !found->second.handlers.Empty();
  }
  size_t ListenerCount(std::string_view eventType) const {
    std::lock_guard lock(mutex);
    auto found = lists.find(eventType);
    return found == lists.end() ? 0 : found->second.handlers.Count();
  }

 private:
  struct List {
    ListenerSlots<Handler> handlers;
    // Where the handlers sit by their hash, for removal by value.
    std::unordered_multimap<size_t, typename ListenerSlots<Handler>::Slot> slotsOf;
    int dispatching = 0;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  // Drops a name's list once its last dispatch ends with no handler left.
  struct DispatchScope {
    DispatchScope(const EventDispacher& owner, std::string_view name, List& list)
        : owner(owner), name(name), list(list) {}
    ~DispatchScope() {
      std::lock_guard lock(owner.mutex);
      if (--list.dispatching == 0 && list.handlers.Empty()) {
        auto found = owner.lists.find(name);
        if (found != owner.lists.end()) owner.lists.erase(found);
      }
    }
    const EventDispacher& owner;
    std::string_view name;
    List& list;
  };

  mutable std::mutex mutex;
  // Handlers are called on the thread that dispatches, outside the lock; a dispatch only counts
  // itself on the list, so the lists are mutable.
  mutable std::unordered_map<std::string, List, NameHash, std::equal_to<>> lists;
};
