/*
 * Passes the menus' requests to the functions held in the current link table and skips those left
 * unset.
 */
#include "ui/BoardControls.h"

#include "session/GameSession.h"

BoardControls::Links& BoardControls::Current() {
  if (GameSession* session = GameSession::Current()) return session->Views().Own<Links>();
  static Links outsideAGame;
  // Wiped at each call, so nothing set outside a game lasts: ActivateMover followed by IsMover
  // gives false there.
  outsideAGame = Links{};
  return outsideAGame;
}

namespace {
void Call(const std::function<void()>& operation) {
  if (operation) operation();
}
}  // namespace

void BoardControls::SetScrollEnabled(bool enabled) {
  if (auto& set = Current().setScrollEnabled) set(enabled);
}
void BoardControls::MoveToFloorUnlockItem() { Call(Current().moveToFloorUnlockItem); }
void BoardControls::ResetWhenEndMoveTree() { Call(Current().resetWhenEndMoveTree); }
void BoardControls::ApplyNewOptimizeUIGroupItem() { Call(Current().applyNewOptimizeUIGroupItem); }
void BoardControls::EndMoveTree() { Call(Current().endMoveTree); }

void BoardControls::ActivateMover() {
  Links& links = Current();
  // Without a connected operation the flag records the state, and IsMover reads it back as long as
  // isMover is unset too.
  if (links.activateMover) links.activateMover();
  else links.moverActive = true;
}

void BoardControls::DeactivateMover() {
  Links& links = Current();
  if (links.deactivateMover) links.deactivateMover();
  else links.moverActive = false;
}

bool BoardControls::IsMover() {
  Links& links = Current();
  return links.isMover ? links.isMover() : links.moverActive;
}

void BoardControls::Disconnect() { Current() = Links{}; }
