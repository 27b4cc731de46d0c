#pragma once
// The steps of the first-run tutorial. Stored as integers, so the values are fixed.
#include <cstdint>
#include <optional>
#include <string_view>

enum class TutorialType : int32_t {
  TapToContinue = 0,
  TapToOpenPlantMenu = 1,
  TapHereToPlant = 2,
  TapToSelectSlotToPlant = 3,
  TapToGetMoreTokens = 4,
  TapToContinueAfterGetMoreTokens = 5,
  TapToOpenSpinMenu = 6,
  TapHereToSpin = 7,
  TapToOpenSpecialPlantMenu = 8,
  SpecialPlantDescription = 9,
  TapToOpenBoosterMenu = 13,
  TapToActiveBooster = 10,
  LookYourBoosterIsActive = 11,
  UpgradeBooster = 12,
  TapToUpgradeTree = 14,
  TapToUpgradeX10Tree = 15,
  TapToOpenPlantMenuAfterGetMoreTokens = 16,
  BugTutorial = 17,
  None = 18,
};

// The step's name ("TapToContinue"); "" for a value outside the enumeration.
std::string_view TutorialTypeName(TutorialType type);
std::optional<TutorialType> TutorialTypeFromName(std::string_view name);
// A stored integer that names a step; nothing for any other value.
std::optional<TutorialType> TutorialTypeFromValue(int32_t value);
