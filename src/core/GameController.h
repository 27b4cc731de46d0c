#pragma once
// Holds the two currencies. Every change is announced on the double bus ("On_Coin_Changed",
// "On_Relics_Changed") with the new balance; coins are written to the store every
// timeDelayToSaveCoin seconds, relics at the full save.
#include <cstdint>

#include "platform/scene/Component.h"

class GameController : public Component {
 public:
  static inline GameController* instance = nullptr;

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

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine AutoSaveCoin();
  void RegisterAutomation();
};
