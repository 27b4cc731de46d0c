#pragma once
// The player's wallet: the two currencies. Every change is announced ("On_Coin_Changed",
// "On_Relics_Changed") with the new balance. The game session owns it; the session's save cycle
// writes the coins every timeDelayToSaveCoin seconds, relics at the full save.
#include <cstdint>

class EventBus;

class GameController {
 public:
  // The wallet of the running game session; null when no game runs.
  static GameController* Instance();

  // Reads both balances from the store.
  explicit GameController(EventBus& events);
  ~GameController();
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  double GetCoin() const { return currentCoin; }
  double GetRelics() const { return currentRelics; }

  // Negative amounts are ignored; zero still announces the unchanged balance.
  void AddCoin(double coin);
  void AddRelics(double relics);
  // Never refuses and never goes below zero; nothing happens while the balance is below zero.
  // Callers test affordability first.
  void SpendCoin(double coin);
  void SpendRelics(double relics);

  // Write one balance (or both) to the store, without flushing.
  void SetCoin();
  void SetRelics();
  void Save();

  double currentCoin = 0;
  double currentRelics = 0;
  int32_t timeDelayToSaveCoin = 10;

 private:
  void RegisterAutomation();

  EventBus& events;
};
