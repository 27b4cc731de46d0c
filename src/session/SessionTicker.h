#pragma once
// The game session's timers in the frame loop: one pass of the session's ticker every frame.
#include "platform/scene/Component.h"

class GameSession;

class SessionTicker : public Component {
 public:
  void Host(GameSession* hosted) { session = hosted; }

 protected:
  void Update() override;

 private:
  GameSession* session = nullptr;
};
