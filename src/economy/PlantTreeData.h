#pragma once
// Payload of "On_Upgrade_Tree": a tree type was planted anew or upgraded.
#include <string>

class PlantTreeData {
 public:
  PlantTreeData(std::string key, std::string avatar, int seed, bool upgradeX10)
      : key(std::move(key)), avatar(std::move(avatar)), seed(seed), upgradeX10(upgradeX10) {}

  std::string key;     // tree type id
  std::string avatar;  // art name of the type's board image at its new level
  int seed;            // the type's generation after the change
  bool upgradeX10;     // false after a completed planting, true after an upgrade
};
