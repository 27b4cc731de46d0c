/*
 * Returns the session's hook table or, with no session, a shared one reset on each call.
 */
#include "board/view/BoardHooks.h"

#include "session/GameSession.h"

BoardHooks& BoardHooks::Get() {
  if (GameSession* session = GameSession::Current()) return session->Views().Own<BoardHooks>();
  static BoardHooks outsideAGame;
  outsideAGame = BoardHooks{};
  return outsideAGame;
}
