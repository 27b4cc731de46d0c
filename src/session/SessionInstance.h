#pragma once
// The design's `instance` of a scene singleton of the game screen, kept by the running game
// session instead of a global: the component binds itself when created and unbinds when
// destroyed; Instance() is null when no session runs or no such object lives.
#include "session/GameSession.h"

template <class T>
class SessionInstance {
 public:
  static T* Instance() {
    GameSession* session = GameSession::Current();
    return session ? session->Views().template Get<T>() : nullptr;
  }

 protected:
  void BindInstance(T* self) {
    if (GameSession* session = GameSession::Current()) session->Views().Bind<T>(self);
  }
  void UnbindInstance(const T* self) {
    if (GameSession* session = GameSession::Current()) session->Views().Unbind<T>(self);
  }
};
