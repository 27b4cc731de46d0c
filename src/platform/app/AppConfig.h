#pragma once
// What the command line asks of the app.
#include <cstdint>
#include <optional>
#include <string>

// Strips at the top and bottom of the screen to keep the HUD and the tab bar clear of, in pixels.
struct SafeAreaPixels {
  int top = 0, bottom = 0;
  bool operator==(const SafeAreaPixels&) const = default;
};

struct AppConfig {
  std::string dataDir;     // empty: SDL's pref path for "oxygrove"
  bool headless = false;   // offscreen video, dummy audio, simulated time
  std::string scriptPath;  // automation script to play, empty for none
  std::optional<uint64_t> seed;
  int windowWidth = 540, windowHeight = 960;
  bool fullscreen = false;
  std::string remoteConfigUrl;
  bool offline = false;
  std::optional<SafeAreaPixels> safeArea;  // set: these insets instead of the platform's
  std::string recordPath;  // where the session is recorded as a replayable script, empty for none

  // Set by the game, not the command line.
  std::string windowIcon;   // picture of the window's icon, relative to the assets folder (SVG or PNG)
  std::string windowClass;  // the desktop's name for the window (X11 WM_CLASS, Wayland app id)
  int minimumWindowWidth = 270, minimumWindowHeight = 480;  // points; never above the size asked for
};
