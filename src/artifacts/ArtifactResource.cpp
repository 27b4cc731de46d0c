/*
 * Turns the JSON asset into artifact objects. Load fetches the asset, FromJson makes an object for
 * each acceptable entry and fills in its identity and price curve, and Init then puts them all at
 * level 0. Bad entries are logged and dropped one at a time, so a single mistake does not empty
 * the list, and the rest keep the asset's order.
 */
#include "artifacts/ArtifactResource.h"

#include "artifacts/AllGoldBonusArtifact.h"
#include "artifacts/CriticalDamageChanceArtifact.h"
#include "artifacts/ReducedBoosterUpgradeCostArtifact.h"
#include "artifacts/ReducedTreeUpgradeCostArtifact.h"
#include "core/Guid.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace {

// Missing fields fall back to x = 1 and y = 0, a flat price of one relic per level. A field of the
// wrong type throws, as does a maxLevel below 1, and the catch in FromJson then drops the entry.
void ReadUpgrader(const nlohmann::json& item, ArtifactUpgrader& upgrader) {
  upgrader.x = item.value("x", 1.0);
  upgrader.y = item.value("y", 0.0);
  upgrader.maxLevel = item.value("maxLevel", Upgrader::DefaultMaxLevel);
  if (upgrader.maxLevel < 1) throw std::runtime_error("a maximum level below 1");
}
}  // namespace

// A new kind has to be added here too, or FromJson refuses its entries as unknown.
std::unique_ptr<AbstractArtifact> ArtifactResource::MakeArtifact(const std::string& kind) {
  if (kind == "AllGoldBonusArtifact") return std::make_unique<AllGoldBonusArtifact>();
  if (kind == "CriticalDamageChanceArtifact") return std::make_unique<CriticalDamageChanceArtifact>();
  if (kind == "ReducedBoosterUpgradeCostArtifact") return std::make_unique<ReducedBoosterUpgradeCostArtifact>();
  if (kind == "ReducedTreeUpgradeCostArtifact") return std::make_unique<ReducedTreeUpgradeCostArtifact>();
  return nullptr;
}

std::unique_ptr<ArtifactResource> ArtifactResource::Load(const std::string& path) {
  auto asset = Resources::LoadJson(path);
  if (!asset) return std::make_unique<ArtifactResource>();
  return FromJson(*asset);
}

std::unique_ptr<ArtifactResource> ArtifactResource::FromJson(const nlohmann::json& asset) {
  auto resource = std::make_unique<ArtifactResource>();
  // An asset that is not an object becomes null here and fails the array test below, just like an
  // "artifacts" value of another type. An object without that key gives an empty list and no
  // error.
  const nlohmann::json list = asset.is_object() ? asset.value("artifacts", nlohmann::json::array()) : nlohmann::json();
  if (!list.is_array()) {
    Log::Error("Artifact asset has no list of artifacts");
    return resource;
  }
  for (const auto& item : list) {
    try {
      if (!item.is_object()) throw std::runtime_error("an entry that is not an artifact");
      auto artifact = MakeArtifact(item.value("type", std::string()));
      if (!artifact) throw std::runtime_error("unknown artifact kind");
      artifact->id = item.value("id", std::string());
      artifact->Name = item.value("name", std::string());
      artifact->icon = item.value("icon", std::string());
      if (artifact->id.empty()) throw std::runtime_error("an artifact without an id");
      ReadUpgrader(item, artifact->upgrader);
      // Reached only after every check has passed, so a half-filled artifact never enters the
      // list.
      resource->artifacts.push_back(std::move(artifact));
    } catch (const std::exception& error) {
      // An artifact without a stable id or a readable price curve would lose or misprice its
      // level: it is left out.
      Log::Error("Artifact asset entry refused: {}", error.what());
    }
  }
  return resource;
}

void ArtifactResource::Init() {
  for (auto& artifact : artifacts) artifact->WakeUp();
}

// Existing ids stay as they are, because a saved level depends on a stable id.
void ArtifactResource::InstanceID() {
  for (auto& artifact : artifacts)
    if (artifact->id.empty()) artifact->id = Guid::NewV4();
}
