#pragma once
// The game's event bus: one handler table per payload signature, reached through typed events
// (EventName), so a listener or a dispatch of the wrong payload type does not compile. The game
// session owns it; views subscribe when they start and unsubscribe when they are destroyed.
#include <atomic>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/Event.h"
#include "core/EventDispacher.h"

class EventBus {
 public:
  template <class... Args>
  void AddListener(Event<Args...> event, Callback<Args...> handler) {
    Table<Args...>().AddListener(event.name, std::move(handler));
  }
  template <class... Args>
  void RemoveListener(Event<Args...> event, const Callback<Args...>& handler) {
    Table<Args...>().RemoveListener(event.name, handler);
  }
  template <class... Args>
  void Dispatch(Event<Args...> event, std::type_identity_t<Args>... args) const {
    if (const auto* table = Find<Args...>()) table->Dispatch(event.name, args...);
  }
  template <class... Args>
  bool HasEntry(Event<Args...> event) const {
    const auto* table = Find<Args...>();
    return table && table->HasEntry(event.name);
  }
  template <class... Args>
  size_t ListenerCount(Event<Args...> event) const {
    const auto* table = Find<Args...>();
    return table ? table->ListenerCount(event.name) : 0;
  }

 private:
  // A small number per payload signature, so a table is found by index, not by a map look-up.
  static size_t NextSignature() {
    static std::atomic<size_t> next{0};
    return next++;
  }
  template <class... Args>
  static size_t Signature() {
    static const size_t id = NextSignature();
    return id;
  }

  template <class... Args>
  EventDispacher<Args...>& Table() {
    const size_t id = Signature<Args...>();
    if (tables.size() <= id) tables.resize(id + 1);
    if (!tables[id]) tables[id] = std::make_unique<EventDispacher<Args...>>();
    return static_cast<EventDispacher<Args...>&>(*tables[id]);
  }
  template <class... Args>
  const EventDispacher<Args...>* Find() const {
    const size_t id = Signature<Args...>();
    if (id >= tables.size() || !tables[id]) return nullptr;
    return static_cast<const EventDispacher<Args...>*>(tables[id].get());
  }

  std::vector<std::unique_ptr<EventDispacherBase>> tables;
};
