#pragma once
// A clean engine, store and tweens and one game session for scene tests of the menus and popups.
#include <gtest/gtest.h>

#include <memory>

#include "board/BoardManager.h"
#include "core/SectionSettings.h"
#include "economy/Formula.h"
#include "economy/LevelManager.h"
#include "economy/TreeManager.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/input/EventSystem.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "session/GameEvents.h"
#include "session/GameSession.h"
#include "tutorial/TutorialManager.h"
#include "ui/BoardControls.h"
#include "ui/TutorialGate.h"

class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    // These tests are about the menus of a game whose first-run tutorial is behind it.
    TutorialManager::MarkFinishedInStore();
    Clock::SetInstance(std::make_unique<ManualClock>(DateTime::FromCivil(2026, 6, 1, 12, 0, 0)));
    session = std::make_unique<GameSession>();
  }
  void TearDown() override {
    Reset();
    session.reset();
    Clock::SetInstance(nullptr);
  }
  static void Reset() {
    Engine::Instance().Reset();
    TweenManager::Clear();
    EventSystem::Reset();
    StateDump::Clear();
    ScriptCommands::Clear();
  }
  static void Frames(int count, float delta = 1.0f / 60) {
    for (int i = 0; i < count; ++i) Engine::Instance().Step(delta);
  }
  // Frames of 1/60 s until `seconds` of frame time have passed.
  static void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // The test's game session; a test of the whole game scene drops it for the scene's own.
  std::unique_ptr<GameSession> session;
};
