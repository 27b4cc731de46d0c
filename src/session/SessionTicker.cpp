/*
 * Advances the hosted session once a frame, its timers before its spin; does nothing without one.
 */
#include "session/SessionTicker.h"

#include "core/Excute.h"
#include "platform/time/Time.h"
#include "session/GameSession.h"
#include "spin/SpinManager.h"

void SessionTicker::Update() {
  if (!session) return;
  session->Ticker().Update();
  if (session->HasSpin()) session->Spin().Update(Time::DeltaTime());
}
