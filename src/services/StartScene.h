#pragma once
#include <functional>

// The start-up scene "Start": the loading screen (two seconds, then "GameScene") and the
// service objects that live for the whole run: sound, rewarded videos with their two overlays,
// analytics and remote configuration, and the reminder planner.
class StartScene {
 public:
  static constexpr const char* Name = "Start";
  static void Build();
  // Registers Build under Name with the scene manager.
  static void Register();
  // Work that runs first whenever the scene is built (the tutorial's fresh start of the save).
  static void AddStartStep(std::function<void()> step);
  static void ClearStartSteps();
};
