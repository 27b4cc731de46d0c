#pragma once
#include <string>

// How the built-in network behaves in normal mode.
struct BuiltInAdSettings {
  std::string name = "Oxygrove Ads";
  double loadDelaySeconds = 1.0;  // wall time a load takes
  double fillRate = 1.0;          // chance 0..1 that a load brings a video
  float videoSeconds = 15;        // length of a video
  bool supported = true;
  // Loads again by itself after every showing (as networks that manage their placements do);
  // otherwise only when asked.
  bool autoLoad = false;
  // A network that loads by itself tries again this long (wall time) after a load brought none.
  double retrySeconds = 10;
};
