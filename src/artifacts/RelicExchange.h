#pragma once
// Relics bought with coins at the configuration's price per relic (exChangeCoinToRelics). What
// the coins pay and the relics received are changed and committed together, in one durable
// commit, so no crash keeps the one without the other.
class GameController;

class RelicExchange {
 public:
  // Coins per relic, read from the configuration at every use.
  static double Rate();
  // The whole number of relics `coins` can pay at `rate` (0 for a rate of 0 or less).
  static long long MaxRelics(double coins, double rate);
  // Pays rate x `relics` coins for `relics` x `times` relics (times 3 after a video). Refused
  // (false, nothing changed) for no relics or when the coins do not pay them.
  static bool Exchange(GameController& wallet, long long relics, int times);
};
