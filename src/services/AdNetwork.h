#pragma once
#include <string>

// The primary network's identifiers in use.
struct AdNetwork {
  std::string nameAdNetwork;
  std::string video;  // rewarded-video ad unit
};
