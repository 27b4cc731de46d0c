#pragma once
// One skin of a tree type: its shop icon, its board image and where its oxygen numbers appear.
#include <string>

class TreeAvatar {
 public:
  std::string icon;
  std::string plantTreeIcon;
  float spawnOxigenPos = -50.0f;
};
