/*
 * Translates between tutorial steps, their names and their stored integers, all through one table
 * scanned from the front. A step without a row here has no name and cannot be found by name or by
 * number, so a new enumerator needs a row as well.
 */
#include "tutorial/TutorialType.h"

#include <array>
#include <utility>

namespace {
using Entry = std::pair<TutorialType, std::string_view>;
// The size must equal the number of rows: a spare element would be zero-filled, pairing
// TapToContinue with an empty name, and a lookup of "" would then find it.
constexpr std::array<Entry, 19> Names{{
    {TutorialType::TapToContinue, "TapToContinue"},
    {TutorialType::TapToOpenPlantMenu, "TapToOpenPlantMenu"},
    {TutorialType::TapHereToPlant, "TapHereToPlant"},
    {TutorialType::TapToSelectSlotToPlant, "TapToSelectSlotToPlant"},
    {TutorialType::TapToGetMoreTokens, "TapToGetMoreTokens"},
    {TutorialType::TapToContinueAfterGetMoreTokens, "TapToContinueAfterGetMoreTokens"},
    {TutorialType::TapToOpenSpinMenu, "TapToOpenSpinMenu"},
    {TutorialType::TapHereToSpin, "TapHereToSpin"},
    {TutorialType::TapToOpenSpecialPlantMenu, "TapToOpenSpecialPlantMenu"},
    {TutorialType::SpecialPlantDescription, "SpecialPlantDescription"},
    {TutorialType::TapToOpenBoosterMenu, "TapToOpenBoosterMenu"},
    {TutorialType::TapToActiveBooster, "TapToActiveBooster"},
    {TutorialType::LookYourBoosterIsActive, "LookYourBoosterIsActive"},
    {TutorialType::UpgradeBooster, "UpgradeBooster"},
    {TutorialType::TapToUpgradeTree, "TapToUpgradeTree"},
    {TutorialType::TapToUpgradeX10Tree, "TapToUpgradeX10Tree"},
    {TutorialType::TapToOpenPlantMenuAfterGetMoreTokens, "TapToOpenPlantMenuAfterGetMoreTokens"},
    {TutorialType::BugTutorial, "BugTutorial"},
    {TutorialType::None, "None"},
}};
}  // namespace

std::string_view TutorialTypeName(TutorialType type) {
  for (const auto& [value, name] : Names)
    if (value == type) return name;
  return "";
}

std::optional<TutorialType> TutorialTypeFromName(std::string_view name) {
  for (const auto& [value, text] : Names)
    if (text == name) return value;
  return std::nullopt;
}

// Compares as integers, so an unknown stored number is never cast to the enumeration: 13 gives
// TapToOpenBoosterMenu, 18 gives None, 19 or -1 gives nothing.
std::optional<TutorialType> TutorialTypeFromValue(int32_t stored) {
  for (const auto& [value, name] : Names)
    if (static_cast<int32_t>(value) == stored) return value;
  return std::nullopt;
}
