#pragma once
// A game world with the booster catalogue on a manual clock: time away is the clock moved on,
// a frame's countdowns are one pass of the session's ticker.
#include <memory>

#include "boosters/AbstractPowerup.h"
#include "boosters/PowerUpManager.h"
#include "core/Excute.h"
#include "economy/EconomyTestWorld.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/time/Clock.h"

class BoosterTestWorld : public EconomyTestWorld {
 protected:
  void SetUp() override {
    auto manual = std::make_unique<ManualClock>(DateTime::FromCivil(2026, 6, 1, 12, 0, 0));
    clock = manual.get();
    Clock::SetInstance(std::move(manual));
    EconomyTestWorld::SetUp();
    session->CreateBoosterCatalogue();
  }
  void TearDown() override {
    EconomyTestWorld::TearDown();
    StateDump::Clear();
    ScriptCommands::Clear();
    Clock::SetInstance(nullptr);
  }
  // A new session on the same store, with its booster catalogue.
  void RestartWithBoosters() {
    Restart();
    session->CreateBoosterCatalogue();
  }
  PowerUpManager& Boosters() { return *session->Boosters(); }
  AbstractPowerup& Booster(int index) { return *Boosters().Powerups()[index]; }
  AbstractPowerup& Booster(PowerUpType type) { return *Boosters().GetPowerup(type); }
  // Time passes by `seconds`, then one frame's pass of the countdowns.
  void Pass(double seconds) {
    clock->Advance(seconds);
    session->Ticker().Update();
  }
  void Fire(PowerUpType type) {
    Booster(type).Activate(false);
    Booster(type).StartWaiting();
  }

  ManualClock* clock = nullptr;
};
