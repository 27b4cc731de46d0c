#include "session/CoinAutosave.h"

#include "core/GameController.h"
#include "platform/prefs/Preferences.h"
#include "session/GameSession.h"

void CoinAutosave::Start() {
  if (session) StartRoutine(AutoSaveCoin());
}

Routine CoinAutosave::AutoSaveCoin() {
  while (true) {
    co_await WaitForSeconds(static_cast<float>(session->Wallet().timeDelayToSaveCoin));
    session->Wallet().SetCoin();
    Preferences::Instance().Flush(Preferences::Durability::Normal);
  }
}
