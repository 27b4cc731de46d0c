/*
 * Turns the booster asset into owned booster objects. Load reads the JSON, FromJson makes one
 * object per valid entry, and Init wakes them up once their ids are set. Bad entries are logged
 * and dropped one by one, so the rest still load.
 */
#include "boosters/PowerUpResource.h"

#include "boosters/CriticalBoostPowerup.h"
#include "boosters/GhostFarmerPowerup.h"
#include "boosters/GoldRainPowerup.h"
#include "boosters/ScareCrowPowerUp.h"
#include "core/Guid.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

std::unique_ptr<AbstractPowerup> PowerUpResource::MakePowerup(const std::string& kind) {
  if (kind == "GoldRainPowerup") return std::make_unique<GoldRainPowerup>();
  if (kind == "GhostFarmerPowerup") return std::make_unique<GhostFarmerPowerup>();
  if (kind == "CriticalBoostPowerup") return std::make_unique<CriticalBoostPowerup>();
  if (kind == "ScareCrowPowerUp") return std::make_unique<ScareCrowPowerUp>();
  return nullptr;
}

std::unique_ptr<PowerUpResource> PowerUpResource::Load(const std::string& path) {
  auto asset = Resources::LoadJson(path);
  // A missing asset gives an empty catalogue instead of a null pointer.
  if (!asset) return std::make_unique<PowerUpResource>();
  return FromJson(*asset);
}

std::unique_ptr<PowerUpResource> PowerUpResource::FromJson(const nlohmann::json& asset) {
  auto resource = std::make_unique<PowerUpResource>();
  // An object without the list yields an empty array and passes quietly; an asset that is no
  // object becomes null and is reported below.
  const nlohmann::json list = asset.is_object() ? asset.value("powerUps", nlohmann::json::array()) : nlohmann::json();
  if (!list.is_array()) {
    Log::Error("Booster asset has no list of boosters");
    return resource;
  }
  for (const auto& item : list) {
    // The try block sits inside the loop so that one failure costs one entry. A field of the wrong
    // type, such as a numeric id, also throws and ends up here.
    try {
      if (!item.is_object()) throw std::runtime_error("an entry that is not a booster");
      auto powerUp = MakePowerup(item.value("type", std::string()));
      if (!powerUp) throw std::runtime_error("unknown booster kind");
      powerUp->id = item.value("id", std::string());
      powerUp->name = item.value("name", std::string());
      powerUp->icon = item.value("icon", std::string());
      if (powerUp->id.empty()) throw std::runtime_error("a booster without an id");
      resource->powerUps.push_back(std::move(powerUp));
    } catch (const std::exception& error) {
      // A booster without a stable id would lose its level and countdowns: it is left out.
      Log::Error("Booster asset entry refused: {}", error.what());
    }
  }
  return resource;
}

void PowerUpResource::Init() {
  for (auto& powerUp : powerUps) powerUp->WakeUp();
}

void PowerUpResource::InstanceID() {
  // Existing ids are kept, because the countdowns are stored under names made from them.
  for (auto& powerUp : powerUps)
    if (powerUp->id.empty()) powerUp->id = Guid::NewV4();
}
