#pragma once
// A clean engine, an in-memory store and a manual wall clock for each test of the game core.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/SectionSettings.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/Engine.h"
#include "platform/time/Clock.h"
#include "session/GameEvents.h"
#include "session/GameSession.h"

class CoreSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Instance().Reset();
    auto prefs = std::make_unique<MemoryPreferences>();
    memory = prefs.get();
    Preferences::SetInstance(std::move(prefs));
    auto manual = std::make_unique<ManualClock>(DateTime::FromCivil(2026, 6, 1, 12, 0, 0));
    clock = manual.get();
    Clock::SetInstance(std::move(manual));
  }
  void TearDown() override {
    Engine::Instance().Reset();
    session.reset();
    Clock::SetInstance(nullptr);
    StateDump::Clear();
    ScriptCommands::Clear();
  }
  static void Frames(int count, float delta = 1.0f / 60) {
    for (int i = 0; i < count; ++i) Engine::Instance().Step(delta);
  }
  // Runs frames of `delta` until `seconds` of frame time have passed.
  static void RunSeconds(double seconds, float delta = 0.1f) {
    for (double t = 0; t < seconds - 1e-6; t += delta) Engine::Instance().Step(delta);
  }
  Preferences& Prefs() { return Preferences::Instance(); }

  MemoryPreferences* memory = nullptr;
  // A session of the test's own, for tests of core pieces without the game scene.
  std::unique_ptr<GameSession> session;
  ManualClock* clock = nullptr;
};
