#include "core/GameController.h"

#include <algorithm>
#include <cmath>

#include "core/DecimalText.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/prefs/Preferences.h"

void GameController::Awake() {
  instance = this;
  currentCoin = SectionSettings::GetCoin();
  currentRelics = SectionSettings::GetRelics();
  RegisterAutomation();
}

void GameController::Start() { StartRoutine(AutoSaveCoin()); }

void GameController::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  StateDump::Unregister("coins");
  StateDump::Unregister("relics");
  ScriptCommands::Unregister("dev coins");
  ScriptCommands::Unregister("dev relics");
}

void GameController::AddCoin(double coin) {
  if (coin < 0) return;
  currentCoin += coin;
  EventDispacher<double>::Dispatch(EventName::On_Coin_Changed, currentCoin);
}

void GameController::AddRelics(double relics) {
  if (relics < 0) return;
  currentRelics += relics;
  EventDispacher<double>::Dispatch(EventName::On_Relics_Changed, currentRelics);
}

void GameController::SpendCoin(double coin) {
  if (currentCoin < 0) return;
  currentCoin = std::max(currentCoin - coin, 0.0);
  EventDispacher<double>::Dispatch(EventName::On_Coin_Changed, currentCoin);
}

void GameController::SpendRelics(double relics) {
  if (currentRelics < 0) return;
  currentRelics = std::max(currentRelics - relics, 0.0);
  EventDispacher<double>::Dispatch(EventName::On_Relics_Changed, currentRelics);
}

void GameController::SetCoin() { SectionSettings::SetCoin(currentCoin); }
void GameController::SetRelics() { SectionSettings::SetRelics(currentRelics); }

void GameController::Save() {
  SetCoin();
  SetRelics();
}

Routine GameController::AutoSaveCoin() {
  while (true) {
    co_await WaitForSeconds(static_cast<float>(timeDelayToSaveCoin));
    SetCoin();
    // A light commit, so the balance survives a kill between save points.
    Preferences::Instance().Flush(Preferences::Durability::Normal);
  }
}

void GameController::RegisterAutomation() {
  StateDump::Register("coins", [] { return instance ? nlohmann::json(instance->currentCoin) : nlohmann::json(); });
  StateDump::Register("relics", [] { return instance ? nlohmann::json(instance->currentRelics) : nlohmann::json(); });
  auto amountCommand = [](bool coins) {
    return [coins](const std::vector<std::string>& args) -> std::string {
      if (args.size() != 1) return "expects one amount";
      auto amount = DecimalText::Parse(args[0]);
      if (!amount || !std::isfinite(*amount)) return "not a number: " + args[0];
      if (!instance) return "no game running";
      if (coins) {
        *amount >= 0 ? instance->AddCoin(*amount) : instance->SpendCoin(-*amount);
      } else {
        *amount >= 0 ? instance->AddRelics(*amount) : instance->SpendRelics(-*amount);
      }
      return "";
    };
  };
  ScriptCommands::Register("dev coins", amountCommand(true));
  ScriptCommands::Register("dev relics", amountCommand(false));
}
