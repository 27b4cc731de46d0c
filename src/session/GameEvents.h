#pragma once
// The event bus of the running game session, for views and controllers: listen, stop listening
// and dispatch by typed event. Outside a game session (the control gallery, a lone control in a
// test) there is nothing to hear and nothing is sent.
#include <type_traits>

#include "core/EventBus.h"
#include "core/EventName.h"
#include "session/GameSession.h"

class GameEvents {
 public:
  static EventBus* Bus() {
    GameSession* session = GameSession::Current();
    return session ? &session->Events() : nullptr;
  }
  template <class... Args>
  static void AddListener(Event<Args...> event, Callback<Args...> handler) {
    if (EventBus* bus = Bus()) bus->AddListener(event, std::move(handler));
  }
  template <class... Args>
  static void RemoveListener(Event<Args...> event, const Callback<Args...>& handler) {
    if (EventBus* bus = Bus()) bus->RemoveListener(event, handler);
  }
  template <class... Args>
  static void Dispatch(Event<Args...> event, std::type_identity_t<Args>... args) {
    if (EventBus* bus = Bus()) bus->Dispatch(event, args...);
  }
};
