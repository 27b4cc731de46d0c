/*
 * Pairs the activation bars with their boosters by type and restores boosters that were active
 * when the game restarted. Start does the pairing, then a routine waits briefly and reapplies the
 * running boosters. It depends on the bar list being filled before Start.
 */
#include "boosters/view/PowerUpActivatorManager.h"

#include "boosters/AbstractPowerup.h"
#include "boosters/PowerUpManager.h"
#include "boosters/view/PowerUpActivator.h"

void PowerUpActivatorManager::Awake() { BindInstance(this); }

void PowerUpActivatorManager::OnDestroy() { UnbindInstance(this); }

void PowerUpActivatorManager::Start() {
  PowerUpManager* boosters = PowerUpManager::Instance();
  // With no booster manager each bar gets null, which it logs and answers by staying hidden.
  for (auto& handle : powerupActivators)
    if (PowerUpActivator* bar = handle.Get()) bar->Init(boosters ? boosters->GetPowerup(bar->type) : nullptr);
  StartRoutine(IEActive());
}

void PowerUpActivatorManager::StartWaitting() {
  for (auto& handle : powerupActivators)
    if (PowerUpActivator* bar = handle.Get())
      if (bar->PowerUp() && bar->PowerUp()->IsActive()) bar->StartWaitting();
}

Routine PowerUpActivatorManager::IEActive() {
  co_await WaitForSeconds(0.05f);
  // The handles are resolved again after the wait, since a bar may have gone or a period ended
  // meanwhile.
  for (auto& handle : powerupActivators) {
    PowerUpActivator* bar = handle.Get();
    if (!bar || !bar->PowerUp() || !bar->PowerUp()->IsActive()) continue;
    // Passes true for a restored period, where a press on the fire button passes false. The bar is
    // hooked up afterwards, to the timer the booster then has.
    bar->PowerUp()->Activate(true);
    bar->StartWaitting();
  }
}
