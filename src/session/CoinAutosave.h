#pragma once
// Writes the session's coin balance every timeDelayToSaveCoin seconds with a light commit, so
// the balance survives a kill between save points.
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class GameSession;

class CoinAutosave : public Component {
 public:
  void Host(GameSession* hosted) { session = hosted; }

 protected:
  void Start() override;

 private:
  Routine AutoSaveCoin();

  GameSession* session = nullptr;
};
