#pragma once
// A booster: its level and price (an upgrader of its own kind), its recharge countdown and its
// active period. A timed booster fired from the bar switches its effect on for ActivedTime
// seconds and cannot be fired again until the recharge has run out; the scarecrow is passive.
// Both countdowns keep their state in the store under id + "timer" and id + "activeTimer", so
// they continue across restarts; only the level is in the booster's record.
#include <memory>
#include <optional>
#include <string>

#include "boosters/PowerUpContext.h"
#include "boosters/PowerUpType.h"
#include "core/AbstractPersistentData.h"
#include "core/Timer.h"
#include "economy/UpgradableItem.h"
#include "economy/Upgrader.h"

class AbstractPowerup : public UpgradableItem {
 public:
  static constexpr const char* RecordType = "AbstractPowerup+PersistentData";
  using PersistentData = LevelRecord<AbstractPowerup>;

  std::shared_ptr<AbstractPersistentData> GetPersistentData() override;
  void BindPersistentData(std::shared_ptr<AbstractPersistentData> data) override;

  // Rich text for the panel, at the booster's value now / at `value` (the panel has it already:
  // the scarecrow's is worked out over every tree of the board).
  std::string Description() const { return DescriptionAt(GetCurrentValue()); }
  virtual std::string DescriptionAt(double value) const = 0;
  // Level 1, and both countdowns taken back from the store.
  virtual void WakeUp();
  // Whole seconds of the active period / added to the recharge.
  virtual int ActivedTime() const;
  virtual int ReloadTime() const;
  // init false: a fresh firing, a new active period of ActivedTime; init true: the effect of a
  // period that already runs (after a restart), without a new period.
  virtual void Activate(bool init);
  // Gold rain only: lengthens the running period by `second` seconds, or starts one that long.
  virtual void Activate(long second);
  virtual void DeActivate();
  // The recharge countdown starts (unless it runs) and the activation bars follow the periods.
  virtual void StartWaiting();
  // A period of twice the usual length.
  virtual void ActivateX2();
  // A prize: the effect for one usual active period, its activation bar shown, and no recharge
  // started (the bar button stays as it was).
  void ActivateWithoutRecharge();

  // The booster's bar type; none for the scarecrow.
  virtual std::optional<PowerUpType> Type() const = 0;
  // Its code in the analytics events ("BOOSTER_RAIN", ...).
  virtual std::string AnalyticsCode() const = 0;

  bool IsRecharging() const { return timer && timer->IsActive(); }
  bool IsActive() const { return activedTimer && activedTimer->IsActive(); }
  // Seconds left of a countdown, 0 when it does not run.
  static double SecondsLeft(const Timer* countdown);

  // The catalogue's wallet, bus and screen.
  void Connect(PowerUpContext* value) { context = value; }

  std::string name;
  std::unique_ptr<Timer> timer;
  std::unique_ptr<Timer> activedTimer;
  std::unique_ptr<Upgrader> upgrader;

 protected:
  Upgrader& Levels() override { return *upgrader; }
  GameController* Wallet() const override;
  // A level is paid in coins.
  void Spend(GameController& wallet, double price) override;
  void Bought() override;
  const char* KindName() const override { return "Booster"; }

  virtual std::unique_ptr<Upgrader> MakeUpgrader() const = 0;
  // Minutes of the recharge beyond ReloadTime.
  virtual int RechargeMinutes() const { return 0; }
  // The booster's own switch: its flag (and production multiplier).
  virtual void SetEffect(bool on) { (void)on; }

  // A new active period of `seconds`, replacing one that runs.
  void StartPeriod(int seconds);
  // The screen's part of an activation: auto-tap for gold rain, the particle effect.
  void ShowEffects(float seconds);
  IPowerUpViews* Views() const;
  void Announce(bool activated) const;

  PowerUpContext* context = nullptr;
};
