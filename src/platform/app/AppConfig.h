#pragma once
// What the command line asks of the app.
#include <cstdint>
#include <optional>
#include <string>

struct AppConfig {
  std::string dataDir;     // empty: SDL's pref path for "oxygrove"
  bool headless = false;   // offscreen video, dummy audio, simulated time
  std::string scriptPath;  // automation script to play, empty for none
  std::optional<uint64_t> seed;
  int windowWidth = 540, windowHeight = 960;
  bool fullscreen = false;
  std::string remoteConfigUrl;
  bool offline = false;
  std::string recordPath;  // where the session is recorded as a replayable script, empty for none

  // Set by the game, not the command line.
  std::string windowIcon;   // picture of the window's icon, relative to the assets folder (SVG or PNG)
  std::string windowClass;  // the desktop's name for the window (X11 WM_CLASS, Wayland app id)
  int minimumWindowWidth = 270, minimumWindowHeight = 480;  // points; never above the size asked for
};
