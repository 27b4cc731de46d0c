/*
 * Runs a booster through its life: WakeUp creates the upgrader and countdowns, an activation
 * starts a period, shows the effects, sets the switch and announces it, and the period's timer
 * calls DeActivate to undo this. The recharge is a separate countdown started by StartWaiting, so
 * a prize can activate a booster without one. Screen and bus are reached through the shared
 * context and skipped when absent. Boosters without a bar type drop out of each of these steps
 * early.
 */
#include "boosters/AbstractPowerup.h"

#include <algorithm>

#include "boosters/IPowerUpViews.h"
#include "boosters/PowerUpManager.h"
#include "core/EventBus.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "platform/time/Clock.h"

std::shared_ptr<AbstractPersistentData> AbstractPowerup::GetPersistentData() {
  return MakeLevelRecord<PersistentData>();
}

void AbstractPowerup::BindPersistentData(std::shared_ptr<AbstractPersistentData> data) {
  BindLevelRecord<PersistentData>(std::move(data));
}

void AbstractPowerup::WakeUp() {
  upgrader = MakeUpgrader();
  // The id must be set before this point, because the upgrader and both countdown names are
  // derived from it.
  upgrader->id = id;
  upgrader->Wakeup();
  timer = std::make_unique<Timer>(id + "timer", false);
  if (!Type()) return;  // the scarecrow has no active period
  activedTimer = std::make_unique<Timer>(id + "activeTimer", false);
  // A period resumed from the store still has to end, so its completion is hooked up here as well
  // as in StartPeriod.
  activedTimer->OnComplete.push_back(Callback<>(this, &AbstractPowerup::DeActivate));
}

int AbstractPowerup::ActivedTime() const { return Type() ? static_cast<int>(GetCurrentValue()) : 0; }
int AbstractPowerup::ReloadTime() const { return Type() ? static_cast<int>(GetCurrentValue()) : 0; }

IPowerUpViews* AbstractPowerup::Views() const { return context ? context->views : nullptr; }

void AbstractPowerup::Announce(bool activated) const {
  if (!context || !context->events) return;
  context->events->Dispatch(activated ? EventName::Booster_Activate : EventName::Booster_Deactivate);
}

void AbstractPowerup::StartPeriod(int seconds) {
  // The old countdown is stopped before its object is replaced; the new Timer starts without
  // callbacks, so DeActivate is attached again.
  if (activedTimer && activedTimer->IsActive()) activedTimer->Invalidate();
  activedTimer = std::make_unique<Timer>(id + "activeTimer", true);
  activedTimer->OnComplete.push_back(Callback<>(this, &AbstractPowerup::DeActivate));
  activedTimer->ScheduleTimer(std::chrono::seconds(seconds));
}

void AbstractPowerup::ShowEffects(float seconds) {
  IPowerUpViews* views = Views();
  if (!views) return;
  if (Type() == PowerUpType::GoldRain) views->ActivateGoldRain();
  // Type is dereferenced unchecked here: callers return first when it is empty.
  views->ActivateParticle(*Type(), seconds);
}

void AbstractPowerup::Activate(bool init) {
  if (!Type()) return;
  if (!init) StartPeriod(ActivedTime());
  ShowEffects(static_cast<float>(ActivedTime()));
  SetEffect(true);
  Announce(true);
  // A booster resumed at the start was fired in an earlier run.
  if (!init && context && context->events) context->events->Dispatch(EventName::On_Booster_Fired);
}

void AbstractPowerup::ActivateX2() {
  if (!Type()) return;
  // Gold rain at level 1 has a value of 5, so this period lasts 10 seconds.
  StartPeriod(ActivedTime() * 2);
  ShowEffects(static_cast<float>(ActivedTime() * 2));
  SetEffect(true);
  Announce(true);
  if (context && context->events) context->events->Dispatch(EventName::On_Booster_Fired);
}

void AbstractPowerup::ActivateWithoutRecharge() {
  if (!Type()) return;
  Activate(false);
  if (IPowerUpViews* views = Views()) views->StartWaittingActivators();
}

// Pass a real long: a plain int converts equally well to bool and long, which makes the overloaded
// call ambiguous.
void AbstractPowerup::Activate(long second) {
  if (Type() != PowerUpType::GoldRain) return;
  if (IsActive()) {
    // Lengthening keeps the effect that is already on, so nothing is switched or shown again.
    activedTimer->AddendTime(second);
    return;
  }
  StartPeriod(static_cast<int>(second));
  ShowEffects(static_cast<float>(second));
  if (IPowerUpViews* views = Views()) views->StartWaittingActivators();
  SetEffect(true);
}

void AbstractPowerup::DeActivate() {
  if (!Type()) return;
  SetEffect(false);
  if (IPowerUpViews* views = Views()) {
    if (Type() == PowerUpType::GoldRain) views->DeActivateGoldRain();
    views->DeActivateParticle(*Type());
  }
  Announce(false);
}

void AbstractPowerup::StartWaiting() {
  if (!Type()) return;
  // Gold rain at level 1 waits 5 minutes plus 5 seconds, 305 seconds in all.
  timer->ScheduleTimer(std::chrono::minutes(RechargeMinutes()) + std::chrono::seconds(ReloadTime()));
  if (IPowerUpViews* views = Views()) views->StartWaittingActivators();
}

GameController* AbstractPowerup::Wallet() const { return context ? context->wallet : nullptr; }

void AbstractPowerup::Spend(GameController& wallet, double price) { wallet.SpendCoin(price); }

void AbstractPowerup::Bought() {
  if (context->catalogue) context->catalogue->CommitUpgrade(*this);
}

double AbstractPowerup::SecondsLeft(const Timer* countdown) {
  if (!countdown || !countdown->IsActive()) return 0.0;
  // SubtractTime is added to the current time, so it shortens what is left. An expired countdown
  // that still counts as active gives 0 through the clamp below, not a negative number.
  const int64_t left =
      countdown->ExpiryTime().ticks - (Clock::Instance().UtcNow().ticks + countdown->SubtractTime().count());
  return std::max<int64_t>(left, 0) / static_cast<double>(DateTime::TicksPerSecond);
}
