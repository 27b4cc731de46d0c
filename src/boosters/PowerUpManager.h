#pragma once
// The booster catalogue: owns the four boosters for the whole run, binds their saved levels,
// writes them back on every save, and answers what the bar, the panel and the offline earnings
// ask of the boosters as a group.
#include <memory>
#include <vector>

#include "boosters/AbstractPowerup.h"
#include "boosters/PowerUpContext.h"
#include "boosters/PowerUpResource.h"
#include "core/PowerUpStorage.h"

class EventBus;
class GameController;
class IPowerUpViews;

class PowerUpManager {
 public:
  // The catalogue of the running game session; null before the start-up has made it.
  static PowerUpManager* Instance();

  // The shipped boosters, woken up, with their saved records.
  static std::unique_ptr<PowerUpManager> Create(GameController& wallet, EventBus& events);
  PowerUpManager(std::unique_ptr<PowerUpResource> resource, GameController& wallet, EventBus& events);
  ~PowerUpManager();
  PowerUpManager(const PowerUpManager&) = delete;
  PowerUpManager& operator=(const PowerUpManager&) = delete;

  void Load();
  const std::vector<AbstractPowerup*>& Powerups() const { return powerups; }
  // The booster of a bar type, or null.
  AbstractPowerup* GetPowerup(PowerUpType type) const;
  void Save();
  // A level bought is written with the balance that paid it, in one durable commit, so that no
  // crash keeps the one without the other.
  void CommitUpgrade(AbstractPowerup& powerUp);
  // The scarecrow's value: the offline earning per second (0 without a scarecrow).
  double ScareCrowValue() const;
  // Every recharge ends at once; the bar buttons refresh.
  void ResetWatchingTimer();
  // The booster badge: on when no booster recharges.
  void CheckNotification();
  // All three timed boosters recharge.
  bool AllPowerupRemaining() const;

  // The screen's booster views, while they live.
  void SetViews(IPowerUpViews* views) { context.views = views; }
  IPowerUpViews* Views() const { return context.views; }
  PowerUpStorage& Storage() { return *storage; }

 private:
  void RegisterAutomation();
  void UnregisterAutomation();

  std::unique_ptr<PowerUpResource> resource;
  std::unique_ptr<PowerUpStorage> storage;
  std::vector<AbstractPowerup*> powerups;
  bool loaded = false;
  PowerUpContext context;
};
