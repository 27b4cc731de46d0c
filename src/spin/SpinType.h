#pragma once
// The kind of a wheel slot. The numbers are stored (the unclaimed prize), so they never change.
#include <optional>
#include <string_view>

enum class SpinType {
  Gold = 0,
  AddenSpin = 1,
  CollectCard = 2,
  ActiveMiracleRain = 3,
  ActiveBeLikeBee = 4,
  ActiveAntiBug = 5
};

// The kind's name as the dump and the asset write it ("Gold", "AddenSpin", ...).
std::string_view SpinTypeName(SpinType type);
std::optional<SpinType> SpinTypeFromName(std::string_view name);
std::optional<SpinType> SpinTypeFromNumber(int number);
