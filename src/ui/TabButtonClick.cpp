/*
 * Turns a press on one tab button into an action on the shared bar: enter move mode, close the
 * open panel, or open another. The click is ignored while a tree move or a slide is animating.
 * Interactability follows the tutorial gate, checked at the start and on each On_Button_Show
 * event.
 */
#include "ui/TabButtonClick.h"

#include "core/EventName.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "session/GameEvents.h"
#include "ui/Menu.h"
#include "ui/NotificationCenter.h"
#include "ui/Tab.h"
#include "ui/TutorialGate.h"

void TabButtonClick::Start() {
  if (!button) button = Owner().GetComponent<Button>();
  if (auto* b = button.Get()) clickListener = b->AddListener([this] { OnClick(); });
  CheckButtonStatus();
  GameEvents::AddListener(EventName::On_Button_Show, Callback<>(this, &TabButtonClick::CheckButtonStatus));
}

void TabButtonClick::OnDestroy() {
  // Removal builds an equal callback from the same object and method, so it must match the one
  // registered in Start.
  GameEvents::RemoveListener(EventName::On_Button_Show, Callback<>(this, &TabButtonClick::CheckButtonStatus));
  if (auto* b = button.Get(); b && clickListener >= 0) b->RemoveListener(clickListener);
}

void TabButtonClick::CheckButtonStatus() {
  Button* b = button.Get();
  if (!b) return;
  switch (state) {
    case TabState::Tree: b->SetInteractable(TutorialGate::TreeButtonShow()); break;
    case TabState::PowerUp: b->SetInteractable(TutorialGate::PowerUpButtonShow()); break;
    case TabState::Move: b->SetInteractable(TutorialGate::MoveButtonShow()); break;
    default: break;
  }
}

void TabButtonClick::OnClick() {
  Tab* bar = tab.Get();
  if (!bar) return;
  if ((Menu::Instance() && Menu::Instance()->IsMovingTreeAnimated()) || bar->IsAnimated()) return;
  // Read before the bar is touched, because OnClick changes tabState and the highlight needs to
  // know whether the bar was closed.
  const bool barClosed = bar->tabState == TabState::Hide;
  if (state == TabState::Move) {
    bar->PlaySoundClickTab();
    bar->OnMoveButtonClick();
    // With a menu present, the highlight moves only if the press really started the move
    // animation.
    if (!Menu::Instance() || Menu::Instance()->IsMovingTreeAnimated()) bar->MovePressButton(&Owner(), barClosed);
    return;
  }
  if (state == bar->tabState) {
    bar->PlaySoundClickTab();
    bar->Close([] {});
    return;
  }
  bar->MovePressButton(&Owner(), barClosed);
  bar->OnClick(state);
  if (!NotificationCenter::Instance()) return;
  // Opening a panel clears the notification mark on its tab.
  if (state == TabState::PowerUp)
    NotificationCenter::Instance()->UpdateNotification(false,
                                                       NotificationCenter::NotificationType::PowerupNotification);
  else if (state == TabState::Tree)
    NotificationCenter::Instance()->UpdateNotification(false, NotificationCenter::NotificationType::TreeNotification);
}
