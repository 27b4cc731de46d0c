#include "core/GameController.h"

#include <algorithm>
#include <cmath>

#include "core/DecimalText.h"
#include "core/EventBus.h"
#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"

GameController::GameController(EventBus& events) : events(events) {
  currentCoin = SectionSettings::GetCoin();
  currentRelics = SectionSettings::GetRelics();
  RegisterAutomation();
}

GameController::~GameController() {
  StateDump::Unregister("coins");
  StateDump::Unregister("relics");
  ScriptCommands::Unregister("dev coins");
  ScriptCommands::Unregister("dev relics");
}

void GameController::AddCoin(double coin) {
  if (coin < 0) return;
  currentCoin += coin;
  events.Dispatch(EventName::On_Coin_Changed, currentCoin);
}

void GameController::AddRelics(double relics) {
  if (relics < 0) return;
  currentRelics += relics;
  events.Dispatch(EventName::On_Relics_Changed, currentRelics);
}

void GameController::SpendCoin(double coin) {
  if (currentCoin < 0) return;
  currentCoin = std::max(currentCoin - coin, 0.0);
  events.Dispatch(EventName::On_Coin_Changed, currentCoin);
}

void GameController::SpendRelics(double relics) {
  if (currentRelics < 0) return;
  currentRelics = std::max(currentRelics - relics, 0.0);
  events.Dispatch(EventName::On_Relics_Changed, currentRelics);
}

void GameController::SetCoin() { SectionSettings::SetCoin(currentCoin); }
void GameController::SetRelics() { SectionSettings::SetRelics(currentRelics); }

void GameController::Save() {
  SetCoin();
  SetRelics();
}

void GameController::RegisterAutomation() {
  StateDump::Register("coins", [this] { return nlohmann::json(currentCoin); });
  StateDump::Register("relics", [this] { return nlohmann::json(currentRelics); });
  auto amountCommand = [this](bool coins) {
    return [this, coins](const std::vector<std::string>& args) -> std::string {
      if (args.size() != 1) return "expects one amount";
      auto amount = DecimalText::Parse(args[0]);
      if (!amount || !std::isfinite(*amount)) return "not a number: " + args[0];
      if (coins) {
        *amount >= 0 ? AddCoin(*amount) : SpendCoin(-*amount);
      } else {
        *amount >= 0 ? AddRelics(*amount) : SpendRelics(-*amount);
      }
      return "";
    };
  };
  ScriptCommands::Register("dev coins", amountCommand(true));
  ScriptCommands::Register("dev relics", amountCommand(false));
}
