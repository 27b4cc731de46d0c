#pragma once
// The editor asset listing the four boosters in catalogue order, each with its kind, stable id,
// name and icon.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boosters/AbstractPowerup.h"

class PowerUpResource {
 public:
  static constexpr const char* PATH = "PowerUpResource";

  // Loads the asset at `path`; an empty list when it is missing.
  static std::unique_ptr<PowerUpResource> Load(const std::string& path);
  static std::unique_ptr<PowerUpResource> FromJson(const nlohmann::json& asset);
  static void UnloadResources(std::unique_ptr<PowerUpResource>& resource) { resource.reset(); }
  // A booster of the named kind ("GoldRainPowerup", ...), or null.
  static std::unique_ptr<AbstractPowerup> MakePowerup(const std::string& kind);

  // Wakes every booster up (levels and countdowns).
  void Init();
  // Designer tool: fills empty ids with new GUIDs.
  void InstanceID();

  std::vector<std::unique_ptr<AbstractPowerup>> powerUps;
};
