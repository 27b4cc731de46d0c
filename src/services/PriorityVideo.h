#pragma once
#include <cstdint>

// Which network is asked first for a rewarded video.
enum class PriorityVideo : int32_t {
  PrimaryNetworkVideo = 0,
  SecondaryNetworkVideo = 1,
};
