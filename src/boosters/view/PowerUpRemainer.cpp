/*
 * Runs a fire button through its two states, ready and recharging. Init hooks it to the booster's
 * recharge timer, whose updates drive the countdown and shade and whose completion returns the
 * button to ready. Use fires the booster, starts the recharge and redraws. The booster belongs to
 * someone else and its timer keeps plain callbacks, so they are removed before the button goes or
 * takes another booster.
 */
#include "boosters/view/PowerUpRemainer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "boosters/AbstractPowerup.h"
#include "boosters/PowerUpManager.h"
#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "economy/IAnalyticsSink.h"
#include "platform/device/Vibration.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "session/GameEvents.h"
#include "ui/NotificationCenter.h"
#include "ui/Tab.h"

namespace {
constexpr int FireVibrationMs = 35;

template <class C>
void Erase(std::vector<Callback<>>& list, const C& callback) {
  // Drops every equal entry and does nothing if there is none, so Unbind can be repeated.
  list.erase(std::remove(list.begin(), list.end(), callback), list.end());
}
}  // namespace

void PowerUpRemainer::Init(AbstractPowerup* value) {
  // Detaches from the previous booster first; a second Init with the same one would otherwise
  // register the callbacks twice.
  Unbind();
  powerUp = value;
  if (!powerUp) {
    Log::Error("PowerUp Null");
    return;
  }
  // The booster must already have its recharge timer here, as it is used without a check.
  powerUp->timer->OnUpdate.push_back(Callback<>(this, &PowerUpRemainer::OnTimerUpdate));
  powerUp->timer->OnComplete.push_back(Callback<>(this, &PowerUpRemainer::OnTimerComplete));
  UpdateUI();
}

void PowerUpRemainer::Unbind() {
  if (!powerUp || !powerUp->timer) return;
  Erase(powerUp->timer->OnUpdate, Callback<>(this, &PowerUpRemainer::OnTimerUpdate));
  Erase(powerUp->timer->OnComplete, Callback<>(this, &PowerUpRemainer::OnTimerComplete));
}

void PowerUpRemainer::OnDestroy() {
  // The booster outlives the bar: its countdown must not call a button that is gone.
  Unbind();
  powerUp = nullptr;
}

void PowerUpRemainer::UpdateUI() {
  if (!powerUp) return;
  if (powerUp->IsRecharging()) SetCharging();
  else SetReady();
}

void PowerUpRemainer::SetCharging() {
  if (Button* button = thisButton.Get()) button->SetInteractable(false);
  if (Label* label = remainingText.Get()) label->Owner().SetActive(true);
  if (Image* image = icon.Get()) image->SetSprite(remainingSprite);
  if (Image* shade = cooldownShade.Get()) shade->Owner().SetActive(true);
  // Draws the first countdown text and shade at once instead of waiting for the next tick.
  OnTimerUpdate();
}

// Also runs when Init or Check finds the booster ready, so the ready event is not proof that a
// countdown has just ended.
void PowerUpRemainer::SetReady() {
  if (Button* button = thisButton.Get()) button->SetInteractable(true);
  if (Image* image = icon.Get()) image->SetSprite(readySprite);
  if (Label* label = remainingText.Get()) label->Owner().SetActive(false);
  if (Image* shade = cooldownShade.Get()) shade->Owner().SetActive(false);
  NotificationCenter* badges = NotificationCenter::Instance();
  // With the booster tab open the player already sees the boosters, so no badge check is made.
  const bool boosterTabOpen = Tab::Instance() && Tab::Instance()->tabState == TabState::PowerUp;
  if (badges && badges->CanShowNotification() && !boosterTabOpen)
    if (PowerUpManager* boosters = PowerUpManager::Instance()) boosters->CheckNotification();
  GameEvents::Dispatch(EventName::Booster_Remaining_Ready);
}

void PowerUpRemainer::OnTimerUpdate() {
  if (!powerUp || !powerUp->IsRecharging()) return;
  const double left = AbstractPowerup::SecondsLeft(powerUp->timer.get());
  // Rounds up, so 4.2 seconds read as 5. The small tolerance keeps a value a hair above 5 from
  // showing as 6.
  const long whole = static_cast<long>(std::ceil(left - 1e-9));
  if (whole != shownSeconds)
    if (Label* label = remainingText.Get()) {
      // Remembered only when there is a label to write to. The shade below is not tied to whole
      // seconds and moves smoothly on each update.
      shownSeconds = whole;
      label->SetText(FormatTimeLeft(left));
    }
  if (Image* shade = cooldownShade.Get()) shade->SetFillAmount(1.0f - powerUp->timer->GetPercentage());
}

void PowerUpRemainer::OnTimerComplete() { UpdateUI(); }

void PowerUpRemainer::Use() {
  // Refuses by the booster's own state, so even a button enabled by EnableClick cannot fire during
  // a recharge.
  if (!powerUp || powerUp->IsRecharging()) return;
  if (SectionSettings::VibrationsEnable()) Vibration::Vibrate(FireVibrationMs);
  powerUp->Activate(false);
  // The recharge has to start before UpdateUI, which would otherwise find the booster ready and
  // announce it as such.
  powerUp->StartWaiting();
  UpdateUI();
  // Tests whether a type is present, not its value, so GoldRain, which is 0, is reported too.
  if (powerUp->Type()) IAnalyticsSink::Instance().SendLogEvent(powerUp->AnalyticsCode());
  GameEvents::Dispatch(EventName::Booster_Remaining_Used);
}

// Changes only the button, not the booster; the next UpdateUI sets it by the recharge state again.
void PowerUpRemainer::DisableClick() {
  if (Button* button = thisButton.Get()) button->SetInteractable(false);
}

void PowerUpRemainer::EnableClick() {
  if (Button* button = thisButton.Get()) button->SetInteractable(true);
}

std::string PowerUpRemainer::FormatTimeLeft(double seconds) {
  // Whole seconds, counting down from the full length.
  const long total = std::max(0L, static_cast<long>(std::ceil(seconds - 1e-9)));
  // 3725 seconds give 1, 62 % 60 = 2 and 5, so "01:02:05". Negative input was raised to 0 and
  // reads "00:00:00"; from 100 hours on the first field simply grows wider.
  return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}
