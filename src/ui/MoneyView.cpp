/*
 * Shows one balance, coins or relics, by listening to its change event and writing the formatted
 * amount to the label.
 */
#include "ui/MoneyView.h"

#include "core/EventName.h"
#include "core/GameController.h"
#include "core/StringExtension.h"
#include "platform/ui/Label.h"
#include "session/GameEvents.h"

namespace {
Event<double> EventOf(bool relics) { return relics ? EventName::On_Relics_Changed : EventName::On_Coin_Changed; }
}  // namespace

void MoneyView::Start() {
  // Subscribing comes before the first reading, so no change falls between them. showRelics must
  // keep its value until OnDestroy, which uses it to choose the event to leave.
  GameEvents::AddListener(EventOf(showRelics), Callback<double>(this, &MoneyView::OnBalanceChanged));
  listening = true;
  if (auto* controller = GameController::Instance())
    OnBalanceChanged(showRelics ? controller->GetRelics() : controller->GetCoin());
}

void MoneyView::OnDestroy() {
  if (!listening) return;
  GameEvents::RemoveListener(EventOf(showRelics), Callback<double>(this, &MoneyView::OnBalanceChanged));
  listening = false;
}

void MoneyView::OnBalanceChanged(double balance) {
  if (auto* label = coinText.Get()) label->SetText(StringExtension::ToCurrency(balance));
}
