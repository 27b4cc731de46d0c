#pragma once
// One thing the game asked a channel to do.
#include <string>

struct AudioRecord {
  enum class Kind { OneShot, Play, Stop };
  Kind kind;
  std::string source;  // the channel's name
  std::string clip;    // empty for a Stop of an empty channel
  float volume;
};
