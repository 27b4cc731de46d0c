#include "session/SessionTicker.h"

#include "core/Excute.h"
#include "session/GameSession.h"

void SessionTicker::Update() {
  if (session) session->Ticker().Update();
}
