#pragma once
// What the reward popup shows: the drawn slot's texts and picture, and what the claim grants.
#include <string>

#include "spin/SpinType.h"

struct SpinRewardItem {
  SpinType rewardType = SpinType::Gold;
  std::string rewardImage;
  std::string rewardTittle;
  std::string rewardDescription;
  // Coins for gold, relics for a card, seconds of the booster's period for an activation.
  double amount = 0;
};
