#pragma once
// What the settings popup asks of the booster side when the music switch comes back on: the
// loops of the boosters that run start again (switching music off stops them at once). The
// booster sound listener answers it by setting `restartBoosterLoops` while it lives (and
// putting the default back when it goes); the default restarts the loop of every booster whose
// run-time flag is set, which is what that listener does on an activation. The game session
// owns the table.
#include <functional>

struct SoundSwitchHooks {
  // The table of the running game session; outside one, a table of defaults that keeps nothing.
  static SoundSwitchHooks& Get();
  // Restarts, through the sound manager, the loop of each booster that is active.
  static void RestartActiveBoosterLoops();

  std::function<void()> restartBoosterLoops = &SoundSwitchHooks::RestartActiveBoosterLoops;
};
