#pragma once
// The handler lists of one payload signature, by event name: EventDispacher<> (no payload),
// EventDispacher<T> and EventDispacher<T, U>. The game reaches them through its typed EventBus.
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

class EventDispacherBase {
 public:
  virtual ~EventDispacherBase() = default;
};

template <class... Args>
class EventDispacher : public EventDispacherBase {
 public:
  using Handler = Callback<Args...>;

  void AddListener(const std::string& eventType, Handler handler) {
    std::lock_guard lock(mutex);
    auto found = lists.find(eventType);
    auto next = found == lists.end() ? std::make_shared<List>() : std::make_shared<List>(*found->second);
    next->push_back(std::move(handler));
    lists[eventType] = std::move(next);
  }

  void RemoveListener(const std::string& eventType, const Handler& handler) {
    std::lock_guard lock(mutex);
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

  void Dispatch(const std::string& eventType, Args... args) const {
    std::shared_ptr<const List> handlers = Snapshot(eventType);
    if (!handlers) return;
    for (const Handler& handler : *handlers) handler(args...);
  }

  bool HasEntry(const std::string& eventType) const { return Snapshot(eventType) != nullptr; }
  size_t ListenerCount(const std::string& eventType) const {
    auto handlers = Snapshot(eventType);
    return handlers ? handlers->size() : 0;
  }

 private:
  using List = std::vector<Handler>;

  std::shared_ptr<const List> Snapshot(const std::string& eventType) const {
    std::lock_guard lock(mutex);
    auto found = lists.find(eventType);
    return found == lists.end() ? nullptr : found->second;
  }

  mutable std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<const List>> lists;
};
