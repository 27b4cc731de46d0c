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
};
