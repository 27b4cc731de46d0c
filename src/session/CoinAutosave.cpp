#include "session/CoinAutosave.h"

#include "core/GameController.h"
#include "platform/prefs/Preferences.h"
#include "session/Bootstrap.h"
#include "session/GameSession.h"

void CoinAutosave::Start() {
  if (session) StartRoutine(AutoSaveCoin());
}

Routine CoinAutosave::AutoSaveCoin() {
  while (true) {
    co_await WaitForSeconds(static_cast<float>(session->Wallet().timeDelayToSaveCoin));
    // One moment of the game in one commit: the balances with every record they paid for.
    if (Bootstrap* bootstrap = Bootstrap::Instance()) {
      bootstrap->SaveGameInBackground(Preferences::Durability::Normal);
    } else {
      session->Wallet().Save();
      Preferences::Instance().Flush(Preferences::Durability::Normal);
    }
  }
}
