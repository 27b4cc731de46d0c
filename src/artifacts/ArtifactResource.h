#pragma once
// The editor asset listing the artifacts in the order of the artifact panel, each with its kind,
// stable id, name, icon and price curve (x, y, maxLevel).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "artifacts/AbstractArtifact.h"

class ArtifactResource {
 public:
  static constexpr const char* PATH = "ArtifactResource";

  // Loads the asset at `path`; an empty list when it is missing.
  static std::unique_ptr<ArtifactResource> Load(const std::string& path);
  static std::unique_ptr<ArtifactResource> FromJson(const nlohmann::json& asset);
  static void UnloadResources(std::unique_ptr<ArtifactResource>& resource) { resource.reset(); }
  // An artifact of the named kind ("AllGoldBonusArtifact", ...), or null.
  static std::unique_ptr<AbstractArtifact> MakeArtifact(const std::string& kind);

  // Wakes every artifact up: all locked.
  void Init();
  // Designer tool: fills empty ids with new GUIDs.
  void InstanceID();

  std::vector<std::unique_ptr<AbstractArtifact>> artifacts;
};
