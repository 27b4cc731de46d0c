/*
 * A single table serves the lookups by name and by number, so a kind missing from it can be
 * neither named nor read back.
 */
#include "spin/SpinType.h"

#include <array>
#include <utility>

namespace {
// The size is written out and has to grow with a new kind.
constexpr std::array<std::pair<SpinType, std::string_view>, 6> Names{
    {{SpinType::Gold, "Gold"},
     {SpinType::AddenSpin, "AddenSpin"},
     {SpinType::CollectCard, "CollectCard"},
     {SpinType::ActiveMiracleRain, "ActiveMiracleRain"},
     {SpinType::ActiveBeLikeBee, "ActiveBeLikeBee"},
     {SpinType::ActiveAntiBug, "ActiveAntiBug"}}};
}  // namespace

std::string_view SpinTypeName(SpinType type) {
  for (const auto& [kind, name] : Names)
    if (kind == type) return name;
  return "Gold";
}

std::optional<SpinType> SpinTypeFromName(std::string_view name) {
  for (const auto& [kind, text] : Names)
    if (text == name) return kind;
  return std::nullopt;
}

// Checking against the table keeps a stored number such as 9 from becoming an enum value without a
// name.
std::optional<SpinType> SpinTypeFromNumber(int number) {
  for (const auto& [kind, text] : Names)
    if (static_cast<int>(kind) == number) return kind;
  return std::nullopt;
}
