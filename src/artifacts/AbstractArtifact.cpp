/*
 * Holds what the concrete artifacts share: binding the saved level, paying in relics and passing
 * the resulting percentage on to Formula. WakeUp has to run before the record is bound, because it
 * sets level 0 and would wipe a level already loaded.
 */
#include "artifacts/AbstractArtifact.h"

#include "artifacts/ArtifactManager.h"
#include "core/DecimalText.h"
#include "core/EventBus.h"
#include "core/EventName.h"
#include "core/GameController.h"

std::shared_ptr<AbstractPersistentData> AbstractArtifact::GetPersistentData() {
  return MakeLevelRecord<PersistentData>();
}

void AbstractArtifact::BindPersistentData(std::shared_ptr<AbstractPersistentData> data) {
  BindLevelRecord<PersistentData>(std::move(data));
  if (Unlocked()) UpgadeValue();
}

void AbstractArtifact::WakeUp() {
  upgrader.id = id;
  upgrader.Wakeup();
}

GameController* AbstractArtifact::Wallet() const { return context ? context->wallet : nullptr; }

void AbstractArtifact::Spend(GameController& wallet, double price) { wallet.SpendRelics(price); }

void AbstractArtifact::Bought() {
  UpgadeValue();
  if (context->catalogue) context->catalogue->CommitUpgrade(*this);
}

std::string AbstractArtifact::ValueText(double value) { return DecimalText::ToGeneral(value); }

// Does nothing without a context, bus or wallet, so an unconnected artifact can still write its
// modifier.
void AbstractArtifact::AnnounceCoins() const {
  if (!context || !context->events || !context->wallet) return;
  context->events->Dispatch(EventName::On_Coin_Changed, context->wallet->GetCoin());
}
