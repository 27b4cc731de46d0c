#pragma once
// Builds the game scene: the game session first, then every object's creation step before any
// first frame, in the order configuration manager, the session's ticker and wallet, catalogues.
#include "session/GameSession.h"

class GameScene {
 public:
  static constexpr const char* Name = "GameScene";
  // Makes the scene's session (kept by the scene until it unloads) and its core objects.
  static GameSession& Build() { return Build(GameSession::Seams{}); }
  static GameSession& Build(GameSession::Seams seams);
};
