/*
 * Trades coins for relics: Exchange checks the request against MaxRelics, changes both balances,
 * then saves and flushes them together.
 */
#include "artifacts/RelicExchange.h"

#include <cmath>

#include "core/GameConfigManager.h"
#include "core/GameController.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

double RelicExchange::Rate() { return GameConfigManager::Current().exChangeCoinToRelics; }

// At a rate of 100, 250 coins give floor(2.5) = 2 relics. The negated comparisons also turn away
// NaN, which must not reach the cast.
long long RelicExchange::MaxRelics(double coins, double rate) {
  if (!(rate > 0) || !(coins > 0)) return 0;
  const double most = std::floor(coins / rate);
  // A balance beyond what a 64-bit count holds still picks a count that it can pay.
  return most >= 9.0e18 ? 9'000'000'000'000'000'000LL : static_cast<long long>(most);
}

bool RelicExchange::Exchange(GameController& wallet, long long relics, int times) {
  const double rate = Rate();
  if (relics <= 0 || relics > MaxRelics(wallet.GetCoin(), rate)) return false;
  wallet.SpendCoin(rate * static_cast<double>(relics));
  // Only the payout is multiplied: 5 relics with times 3 cost 5 x rate and add 15.
  wallet.AddRelics(static_cast<double>(relics) * times);
  wallet.Save();
  if (!Preferences::Instance().Flush(Preferences::Durability::Full))
    Log::Error("Relic exchange: the store did not commit");
  return true;
}
