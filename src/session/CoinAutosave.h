#pragma once
// Every timeDelayToSaveCoin seconds, writes the balances together with every record of the game
// (what they bought) and commits them in one light transaction, so a kill between save points
// loses only the last seconds and never a purchase without its price.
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
