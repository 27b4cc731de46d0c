/*
 * Keeps one activation bar in step with its booster's active period. Init stores the booster and,
 * if a period already runs, StartWaitting hooks the bar to that period's timer; from then on the
 * timer's updates move the fill and its completion hides the bar. The booster is not owned here,
 * so OnDestroy takes the callbacks off its timer again.
 */
#include "boosters/view/PowerUpActivator.h"

#include <algorithm>

#include "boosters/AbstractPowerup.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace {
// StartWaitting may run several times for the same period, from Init and again from the manager;
// without this check each tick would call the bar repeatedly.
void AddOnce(std::vector<Callback<>>& list, const Callback<>& callback) {
  if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
}
void Erase(std::vector<Callback<>>& list, const Callback<>& callback) {
  list.erase(std::remove(list.begin(), list.end(), callback), list.end());
}
}  // namespace

// A null booster is logged and leaves the bar hidden.
void PowerUpActivator::Init(AbstractPowerup* value) {
  powerUp = value;
  if (!powerUp) Log::Error("PowerUp Null");
  // A period that runs already (restored at start-up) hides the bar when it ends, also when it
  // ended while the game was closed and only its first frame ends it.
  if (powerUp && powerUp->IsActive()) StartWaitting();
  else UpdateUI();
}

void PowerUpActivator::StartWaitting() {
  if (!powerUp || !powerUp->activedTimer) return;
  AddOnce(powerUp->activedTimer->OnUpdate, Callback<>(this, &PowerUpActivator::OnTimerUpdate));
  AddOnce(powerUp->activedTimer->OnComplete, Callback<>(this, &PowerUpActivator::OnTimerComplete));
  UpdateUI();
}

// Needs `powerUp` still set, so OnDestroy calls it before clearing the pointer.
void PowerUpActivator::Unbind() {
  if (!powerUp || !powerUp->activedTimer) return;
  Erase(powerUp->activedTimer->OnUpdate, Callback<>(this, &PowerUpActivator::OnTimerUpdate));
  Erase(powerUp->activedTimer->OnComplete, Callback<>(this, &PowerUpActivator::OnTimerComplete));
}

void PowerUpActivator::OnDestroy() {
  Unbind();
  powerUp = nullptr;
}

void PowerUpActivator::UpdateUI() {
  if (powerUp && powerUp->IsActive()) SetCharging();
  else SetReady();
}

void PowerUpActivator::SetCharging() {
  // The fill is set before the bar is shown, so it never appears with the amount left from an
  // earlier period.
  OnTimerUpdate();
  if (GameObject* bar = progress.Get()) bar->SetActive(true);
}

void PowerUpActivator::SetReady() {
  if (GameObject* bar = progress.Get()) bar->SetActive(false);
}

void PowerUpActivator::OnTimerUpdate() {
  if (!powerUp || !powerUp->IsActive()) return;
  // The elapsed share goes in directly: 3 seconds into a 10 second period fill 0.3 of the bar.
  if (Image* fill = progressImage.Get()) fill->SetFillAmount(powerUp->activedTimer->GetPercentage());
}

// Asks the booster again instead of simply hiding, so the bar stays if the booster still counts as
// active.
void PowerUpActivator::OnTimerComplete() { UpdateUI(); }
