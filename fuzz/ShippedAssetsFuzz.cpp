// Reads arbitrary text as each of the shipped data files and checks it against that file's rules.
// No text may crash a check; a problem is always named with its file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "validation/ShippedAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  const nlohmann::json asset = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json parsed = asset.is_discarded() ? nlohmann::json(nullptr) : asset;
  using Check = std::vector<std::string> (*)(const nlohmann::json&);
  const std::pair<Check, const char*> checks[] = {
      {&ShippedAssets::TreeProblems, "TreeResource"},
      {&ShippedAssets::LevelProblems, "LevelData"},
      {&ShippedAssets::BoardProblems, "BoardData"},
      {&ShippedAssets::BoosterProblems, "PowerUpResource"},
      {&ShippedAssets::ArtifactProblems, "ArtifactResource"},
      {&ShippedAssets::WheelProblems, "Spin/SpinData"},
      {&ShippedAssets::ConfigProblems, "GameConfig/GameConfig"},
      {&ShippedAssets::NineSliceProblems, "art/ui/nine_slice.json"},
  };
  for (const auto& [check, name] : checks) {
    for (const std::string& problem : check(parsed))
      if (problem.rfind(name, 0) != 0) std::abort();
  }
  return 0;
}
