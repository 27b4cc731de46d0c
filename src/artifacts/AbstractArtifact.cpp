#include "artifacts/AbstractArtifact.h"

#include "artifacts/ArtifactManager.h"
#include "core/DecimalText.h"
#include "core/EventBus.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "platform/log/Log.h"

std::shared_ptr<AbstractPersistentData> AbstractArtifact::GetPersistentData() {
  auto record = std::make_shared<PersistentData>();
  record->upgradeData = upgrader.GetPersistentData();
  return record;
}

void AbstractArtifact::BindPersistentData(std::shared_ptr<AbstractPersistentData> data) {
  auto record = AbstractPersistentData::Cast<PersistentData>(data);
  if (record->upgradeData) upgrader.BindPersistentData(record->upgradeData);
  if (Unlocked()) UpgadeValue();
}

void AbstractArtifact::WakeUp() {
  upgrader.id = id;
  upgrader.Wakeup();
}

double AbstractArtifact::Upgrade() {
  if (!context || !context->wallet) {
    Log::Error("Artifact upgrade {} refused: no wallet to pay it", id);
    return 0.0;
  }
  if (upgrader.MaxUpgraded()) return 0.0;
  const double price = upgrader.Upgrade();
  context->wallet->SpendRelics(price);
  UpgadeValue();
  if (context->catalogue) context->catalogue->CommitUpgrade(*this);
  return price;
}

std::string AbstractArtifact::ValueText(double value) { return DecimalText::ToGeneral(value); }

void AbstractArtifact::AnnounceCoins() const {
  if (!context || !context->events || !context->wallet) return;
  context->events->Dispatch(EventName::On_Coin_Changed, context->wallet->GetCoin());
}
