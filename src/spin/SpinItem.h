#pragma once
// One slot of the wheel, as the wheel asset lists it.
#include <string>

#include "spin/SpinType.h"

struct SpinItem {
  SpinType type = SpinType::Gold;
  int weight = 1;  // relative chance
  std::string icon;
  std::string rewardTittle;
  std::string rewardDescription;
  std::string rewardImage;
};
