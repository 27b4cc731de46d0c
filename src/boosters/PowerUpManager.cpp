/*
 * Builds the booster catalogue from its asset, binds saved levels to it and answers questions
 * about the boosters as a group. The resource owns the boosters, while powerups holds plain
 * pointers to them in asset order. Each booster reaches wallet, bus, views and catalogue through
 * the one context stored here. A purchase travels back the same way, from the booster through the
 * context to CommitUpgrade.
 */
#include "boosters/PowerUpManager.h"

#include <charconv>

#include <fmt/format.h>

#include "boosters/IPowerUpViews.h"
#include "boosters/ScareCrowPowerUp.h"
#include "core/EventBus.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "economy/ItemRecords.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"

namespace {

// The whole text must be a number: "12x", an empty text and a leading plus sign are refused.
bool ParseInt(const std::string& text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

nlohmann::json BoosterSection(const std::vector<AbstractPowerup*>& powerups) {
  nlohmann::json list = nlohmann::json::array();
  for (const AbstractPowerup* powerUp : powerups) {
    list.push_back({{"id", powerUp->id},
                    {"name", powerUp->name},
                    {"level", powerUp->CurrentLevel()},
                    {"value", powerUp->GetCurrentValue()},
                    {"cost", powerUp->upgrader->GetCost()},
                    {"active", powerUp->IsActive()},
                    {"recharging", powerUp->IsRecharging()},
                    {"timeLeft", AbstractPowerup::SecondsLeft(powerUp->timer.get())},
                    {"activeTimeLeft", AbstractPowerup::SecondsLeft(powerUp->activedTimer.get())}});
  }
  return list;
}

}  // namespace

std::unique_ptr<PowerUpManager> PowerUpManager::Create(GameController& wallet, EventBus& events) {
  auto resource = PowerUpResource::Load(PowerUpResource::PATH);
  // Init comes before Load, since it creates the upgraders and countdowns of the boosters whose
  // records Load then binds.
  resource->Init();
  auto catalogue = std::make_unique<PowerUpManager>(std::move(resource), wallet, events);
  catalogue->Load();
  catalogue->RegisterAutomation();
  return catalogue;
}

PowerUpManager::PowerUpManager(std::unique_ptr<PowerUpResource> resource, GameController& wallet, EventBus& events)
    : resource(std::move(resource)), storage(std::make_unique<PowerUpStorage>()) {
  context.wallet = &wallet;
  context.events = &events;
  context.catalogue = this;
}

PowerUpManager::~PowerUpManager() { UnregisterAutomation(); }

void PowerUpManager::Load() {
  // A repeated load is reported but still carried out; clearing the list keeps boosters from
  // appearing twice.
  if (loaded) Log::Error("PowerUpManager is already loaded");
  powerups.clear();
  for (auto& powerUp : resource->powerUps) {
    // Boosters keep this address, so the context must stay in place as long as they use it.
    powerUp->Connect(&context);
    powerups.push_back(powerUp.get());
  }
  for (AbstractPowerup* powerUp : powerups) storage->BindTo(*powerUp);
  loaded = true;
}

AbstractPowerup* PowerUpManager::GetPowerup(PowerUpType type) const {
  // A booster with an empty Type equals no bar type and is never returned here.
  for (AbstractPowerup* powerUp : powerups)
    if (powerUp->Type() == type) return powerUp;
  return nullptr;
}

void PowerUpManager::Save() { ItemRecords::SaveAll(*storage, powerups, "Booster"); }

void PowerUpManager::CommitUpgrade(AbstractPowerup& powerUp) {
  // The callback puts the wallet's balance into the same commit as the new level.
  ItemRecords::CommitPurchase(
      *storage, powerUp, [this] { context.wallet->SetCoin(); }, "Booster");
}

double PowerUpManager::ScareCrowValue() const {
  // The scarecrow has no bar type to look it up by, so it is found by its class.
  for (AbstractPowerup* powerUp : powerups)
    if (dynamic_cast<ScareCrowPowerUp*>(powerUp)) return powerUp->GetCurrentValue();
  return 0.0;
}

void PowerUpManager::ResetWatchingTimer() {
  // Only recharges are cut short; active periods run on.
  for (AbstractPowerup* powerUp : powerups)
    if (powerUp->timer) powerUp->timer->Invalidate();
  if (context.views) context.views->OnWatchVideoCompleted();
}

void PowerUpManager::CheckNotification() {
  bool anyRecharging = false;
  for (AbstractPowerup* powerUp : powerups)
    if (powerUp->IsRecharging()) anyRecharging = true;
  // The badge and AllPowerupRemaining are not opposites: with one of three timed boosters
  // recharging, the badge is off and AllPowerupRemaining is false.
  if (context.views) context.views->UpdateBoosterNotification(!anyRecharging);
}

bool PowerUpManager::AllPowerupRemaining() const {
  // Boosters without a bar type are passed over, as they never start a recharge; a catalogue with
  // no timed booster therefore gives true.
  for (AbstractPowerup* powerUp : powerups)
    if (powerUp->Type() && !powerUp->IsRecharging()) return false;
  return true;
}

void PowerUpManager::RegisterAutomation() {
  // The registered callbacks capture this object, which is why the destructor has to unregister
  // them.
  StateDump::Register("boosters", [this] { return BoosterSection(powerups); });
  ScriptCommands::Register("dev booster", [this](const std::vector<std::string>& args) -> std::string {
    int index = 0, level = 0;
    if (args.size() != 2 || !ParseInt(args[0], index) || !ParseInt(args[1], level)) return "usage: dev booster I LEVEL";
    // The negative test comes first, and both tests must precede the indexing below.
    if (index < 0 || index >= static_cast<int>(powerups.size()))
      return fmt::format("no booster {} (the catalogue has {})", index, powerups.size());
    AbstractPowerup& powerUp = *powerups[index];
    if (level < 0 || level > powerUp.upgrader->maxLevel)
      return fmt::format("level {} is outside 0..{}", level, powerUp.upgrader->maxLevel);
    // The level is set directly, without a charge or a commit; Save writes it later.
    powerUp.upgrader->CurrentLevel(level);
    // The panel's rows refresh their prices and buttons on a coin notice.
    context.events->Dispatch(EventName::On_Coin_Changed, context.wallet->GetCoin());
    return "";
  });
}

void PowerUpManager::UnregisterAutomation() {
  StateDump::Unregister("boosters");
  ScriptCommands::Unregister("dev booster");
}
