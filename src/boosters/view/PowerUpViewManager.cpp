/*
 * Forwards what the boosters ask for to the board, particles, bars, badge and sounds, and hands
 * each view its booster. Awake registers this object with PowerUpManager, Start then pairs the
 * views through Init, and OnDestroy withdraws the registration. Every target is looked up at the
 * time of the call and skipped when absent, so a call does nothing for a view that is gone.
 */
#include "boosters/view/PowerUpViewManager.h"

#include "board/view/BoardView.h"
#include "boosters/PowerUpManager.h"
#include "boosters/view/PowerUpActivatorManager.h"
#include "boosters/view/PowerUpItemView.h"
#include "boosters/view/PowerUpRemainer.h"
#include "boosters/view/PowerupParticle.h"
#include "core/SectionSettings.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"
#include "ui/NotificationCenter.h"
#include "ui/Tab.h"
#include "ui/TutorialGate.h"

void PowerUpViewManager::Awake() {
  BindInstance(this);
  if (PowerUpManager* boosters = PowerUpManager::Instance()) boosters->SetViews(this);
}

void PowerUpViewManager::Start() { Init(); }

void PowerUpViewManager::OnDestroy() {
  // Another manager may have registered since Awake; its registration must survive the end of this
  // one.
  if (PowerUpManager* boosters = PowerUpManager::Instance())
    if (boosters->Views() == this) boosters->SetViews(nullptr);
  UnbindInstance(this);
}

// Rows are paired by position and buttons by their type, so the order of listPowerupViews must
// match the catalogue, while that of powerUpRemainer is free. With three rows and two boosters the
// third row is left uninitialised. An empty catalogue leaves everything as it was.
void PowerUpViewManager::Init() {
  PowerUpManager* boosters = PowerUpManager::Instance();
  if (!boosters || boosters->Powerups().empty()) return;
  const auto& list = boosters->Powerups();
  for (size_t i = 0; i < listPowerupViews.size() && i < list.size(); ++i)
    if (PowerUpItemView* view = listPowerupViews[i].Get()) view->Init(list[i]);
  for (auto& handle : powerUpRemainer)
    if (PowerUpRemainer* button = handle.Get()) button->Init(boosters->GetPowerup(button->type));
}

void PowerUpViewManager::ActivateGoldRain() {
  if (BoardView* board = BoardView::Instance()) board->StartAutoTapOptimize();
}

void PowerUpViewManager::DeActivateGoldRain() {
  if (BoardView* board = BoardView::Instance()) board->StopAutoTapOptimize();
  // The booster tutorial moves on when the gold rain it showed has run out.
  // With the tab bar closed the booster panel opens first: the tutorial never stays without a
  // step, which would start the game afresh at the next start.
  if (TutorialGate::CanActivate("LookYourBoosterIsActive", false, false)) {
    // The finished step is closed before the next one is activated, and only when the gate accepts
    // it, so a gold rain ending outside this step leaves the tutorial alone.
    TutorialGate::Deactivate("LookYourBoosterIsActive");
    Tab* bar = Tab::Instance();
    // A missing tab bar counts as an open one: the next step starts directly, with no tab to open.
    if (!bar || bar->tabState != TabState::Hide) {
      TutorialGate::Activate("UpgradeBooster");
    } else {
      bar->OpenTab(TabState::PowerUp);
      TutorialGate::Activate("UpgradeBooster", SectionSettings::TabAnimOpenAndClose);
    }
  }
}

// Returns the first living particle of the type, or null when there is none; of two entries with
// the same type the later one is never reached.
PowerupParticle* PowerUpViewManager::ParticleOf(PowerUpType type) const {
  for (const auto& handle : powerUpParticle)
    if (PowerupParticle* particle = handle.Get(); particle && particle->powerUpType == type) return particle;
  return nullptr;
}

void PowerUpViewManager::ActivateParticle(PowerUpType type, float seconds) {
  if (PowerupParticle* particle = ParticleOf(type)) particle->Activate(seconds);
}

void PowerUpViewManager::DeActivateParticle(PowerUpType type) {
  if (PowerupParticle* particle = ParticleOf(type)) particle->DeActivate();
}

void PowerUpViewManager::OnWatchVideoCompleted() {
  for (auto& handle : powerUpRemainer)
    if (PowerUpRemainer* button = handle.Get()) button->UpdateUI();
}

void PowerUpViewManager::StartWaittingActivators() {
  if (PowerUpActivatorManager* bars = PowerUpActivatorManager::Instance()) bars->StartWaitting();
}

void PowerUpViewManager::UpdateBoosterNotification(bool show) {
  if (NotificationCenter* badges = NotificationCenter::Instance())
    badges->UpdateNotification(show, NotificationCenter::NotificationType::PowerupNotification);
}

// Gold rain's button is skipped in both directions, so its clickable state is neither taken away
// nor restored here. The watch-video button follows the flag along with the other boosters.
void PowerUpViewManager::SetOthersClickable(bool clickable) {
  for (auto& handle : powerUpRemainer) {
    PowerUpRemainer* button = handle.Get();
    if (!button || button->type == PowerUpType::GoldRain) continue;
    if (clickable) button->EnableClick();
    else button->DisableClick();
  }
  if (Button* reload = watchVideoButton.Get()) reload->SetInteractable(clickable);
}

void PowerUpViewManager::DisableItemByTutorial() { SetOthersClickable(false); }
void PowerUpViewManager::EnableItemByTutorial() { SetOthersClickable(true); }

void PowerUpViewManager::PlaySoundButtonClick() {
  if (SoundManager::instance) SoundManager::instance->PlaySoundButton();
}
