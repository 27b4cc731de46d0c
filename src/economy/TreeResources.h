#pragma once
// The editor asset listing every tree type in catalogue order.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/Tree.h"

class TreeResources {
 public:
  static constexpr const char* PATH = "TreeResource";

  // Loads the asset at `path` and wakes every type up; an empty list when the asset is missing.
  static std::unique_ptr<TreeResources> Load(const std::string& path);
  // The same from an already parsed asset.
  static std::unique_ptr<TreeResources> FromJson(const nlohmann::json& asset);
  static void UnloadResources(std::unique_ptr<TreeResources>& resources) { resources.reset(); }

  // Designer tools.
  void InstanceID();
  void GenerateTreeIndex();
  void SortLevelUnlocked();

  std::vector<std::unique_ptr<Tree>> trees;
};
