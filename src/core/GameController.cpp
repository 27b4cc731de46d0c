/*
 * Holds the coin and relic balances in memory while the game runs. The constructor reads them from
 * SectionSettings, and the add and spend methods change them and dispatch the new total, not the
 * difference. Those changes reach the store only when SetCoin, SetRelics or Save is called. The
 * same methods serve the automation commands, so a scripted change updates listeners as well.
 */
#include "core/GameController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DecimalText.h"
#include "core/EventBus.h"
#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"

namespace {
// Balances stay finite numbers: an amount that is not one changes nothing, and a sum past the
// largest double stops there.
bool IsAmount(double amount, const char* what) {
  if (std::isfinite(amount)) return true;
  Log::Error("{} of {} refused: not a number", what, amount);
  return false;
}
double Finite(double balance) { return std::isfinite(balance) ? balance : std::numeric_limits<double>::max(); }
// A balance read from the store that is not a finite number, or is below zero, starts at 0: NaN
// would otherwise be saved back for good and a debt could never be paid off.
double Loaded(double balance, const char* errorText) {
  if (std::isfinite(balance) && balance >= 0) return balance;
  Log::Error("{} (stored {}, read as 0)", errorText, balance);
  return 0;
}
}  // namespace

GameController::GameController(EventBus& events) : events(events) {
  // No event is dispatched for the loaded balances, so a view has to read its first value itself.
  currentCoin = Loaded(SectionSettings::GetCoin(), "Can't get coin???");
  currentRelics = Loaded(SectionSettings::GetRelics(), "Can't get Relics???");
  RegisterAutomation();
}

// The registered callbacks capture this, so each name registered in RegisterAutomation must be
// removed here, or a later dump or command would use a destroyed controller.
GameController::~GameController() {
  StateDump::Unregister("coins");
  StateDump::Unregister("relics");
  ScriptCommands::Unregister("dev coins");
  ScriptCommands::Unregister("dev relics");
}

void GameController::AddCoin(double coin) {
  // A negative amount is dropped without a log line. NaN compares false with 0, so it gets past
  // the first test and is refused and logged by IsAmount.
  if (coin < 0 || !IsAmount(coin, "Adding coins")) return;
  currentCoin = Finite(currentCoin + coin);
  // Sent after the balance is stored, so an exception from a handler reaches the caller with the
  // coins already added.
  events.Dispatch(EventName::On_Coin_Changed, currentCoin);
}

void GameController::AddRelics(double relics) {
  if (relics < 0 || !IsAmount(relics, "Adding relics")) return;
  currentRelics = Finite(currentRelics + relics);
  events.Dispatch(EventName::On_Relics_Changed, currentRelics);
}

void GameController::SpendCoin(double coin) {
  if (currentCoin < 0 || !IsAmount(coin, "Spending coins")) return;
  // Spending more than the balance empties it: 30 coins less 50 gives 0, not -20. The shortfall is
  // not reported, so a caller that must know whether a price is covered compares first.
  currentCoin = std::max(currentCoin - coin, 0.0);
  events.Dispatch(EventName::On_Coin_Changed, currentCoin);
}

void GameController::SpendRelics(double relics) {
  if (currentRelics < 0 || !IsAmount(relics, "Spending relics")) return;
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
  // Builds one handler for either balance. The inner lambda holds its own copies of this and the
  // flag, so it stays usable after this function returns.
  auto amountCommand = [this](bool coins) {
    return [this, coins](const std::vector<std::string>& args) -> std::string {
      if (args.size() != 1) return "expects one amount";
      auto amount = DecimalText::Parse(args[0]);
      if (!amount || !std::isfinite(*amount)) return "not a number: " + args[0];
      // The sign picks the direction: "-20" spends 20, which leaves 0 when the balance is 15.
      if (coins) {
        *amount >= 0 ? AddCoin(*amount) : SpendCoin(-*amount);
      } else {
        *amount >= 0 ? AddRelics(*amount) : SpendRelics(-*amount);
      }
      // Empty text stands for success; the returns above give the reason for a failure.
      return "";
    };
  };
  ScriptCommands::Register("dev coins", amountCommand(true));
  ScriptCommands::Register("dev relics", amountCommand(false));
}
