#pragma once
// The process-wide event bus, one per payload signature: EventDispacher<> (no payload),
// EventDispacher<T> and EventDispacher<T, U>. Each signature has its own table, so the same name
// on two buses names two independent events.
//
// Adding and removing replace a name's handler list with a new one; a dispatch calls the list that
// was current when it began, so handlers may add or remove handlers (themselves included) while it
// runs. Duplicates are allowed; removing takes out the last occurrence. An exception thrown by a
// handler skips the rest of the dispatch and reaches the caller.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Callback.h"

template <class... Args>
class EventDispacher {
 public:
  using Handler = Callback<Args...>;

  static void AddListener(const std::string& eventType, Handler handler) {
    std::lock_guard lock(Mutex());
    auto& lists = Table();
    auto found = lists.find(eventType);
    auto next = found == lists.end() ? std::make_shared<List>() : std::make_shared<List>(*found->second);
    next->push_back(std::move(handler));
    lists[eventType] = std::move(next);
  }

  static void RemoveListener(const std::string& eventType, const Handler& handler) {
    std::lock_guard lock(Mutex());
    auto& lists = Table();
    auto found = lists.find(eventType);
    if (found == lists.end()) return;
    const List& current = *found->second;
    for (size_t i = current.size(); i-- > 0;) {
      if (!(current[i] == handler)) continue;
      if (current.size() == 1) {
        lists.erase(found);
        return;
      }
      auto next = std::make_shared<List>(current);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      found->second = std::move(next);
      return;
    }
  }

  static void Dispatch(const std::string& eventType, Args... args) {
    std::shared_ptr<const List> handlers = Snapshot(eventType);
    if (!handlers) return;
    for (const Handler& handler : *handlers) handler(args...);
  }

  static bool HasEntry(const std::string& eventType) { return Snapshot(eventType) != nullptr; }
  static size_t ListenerCount(const std::string& eventType) {
    auto handlers = Snapshot(eventType);
    return handlers ? handlers->size() : 0;
  }
  // Tests: forget every handler of this bus.
  static void Clear() {
    std::lock_guard lock(Mutex());
    Table().clear();
  }

 private:
  using List = std::vector<Handler>;
  using Lists = std::unordered_map<std::string, std::shared_ptr<const List>>;

  static std::shared_ptr<const List> Snapshot(const std::string& eventType) {
    std::lock_guard lock(Mutex());
    auto& lists = Table();
    auto found = lists.find(eventType);
    return found == lists.end() ? nullptr : found->second;
  }
  static Lists& Table() {
    static Lists lists;
    return lists;
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
};
