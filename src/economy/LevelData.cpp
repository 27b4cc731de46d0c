/*
 * Keeps the player's current level and its oxygen, and moves them to and from the preferences.
 * Load reads the level cap, builds the object and restores the stored state. NextLevel then drives
 * progress: it changes the level in memory, tells listeners, stores the index and records the
 * bonus owed. Oxygen is written only by Write, which Save follows with a durable flush.
 */
#include "economy/LevelData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/DecimalText.h"
#include "core/EventBus.h"
#include "core/EventName.h"
#include "core/SavePoint.h"
#include "economy/IAnalyticsSink.h"
#include "economy/ILevelUpPopupOpener.h"
#include "economy/OwedRewards.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/resources/Resources.h"

std::unique_ptr<LevelData> LevelData::Load(EventBus& events) {
  // Stays in force when the resource is missing, isn't an object or has no integer "levelMax".
  int levelMax = 3000;
  if (auto asset = Resources::LoadJson(Path); asset && asset->is_object()) {
    auto found = asset->find("levelMax");
    if (found != asset->end() && found->is_number_integer()) levelMax = found->get<int>();
  }
  auto level = std::make_unique<LevelData>(levelMax, events);
  level->Restore();
  return level;
}

LevelData::LevelData(int levelMax, EventBus& events) : levelMax(levelMax), events(events) {}

void LevelData::Restore() {
  // The index key decides whether there is a save at all; without it any stored oxygen is ignored.
  if (Preferences::Instance().HasKey(CurrentLevelIndexKey)) {
    const int stored = GetCurrentLevelIndex();
    // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when the
    // bounds cross. With a cap of 3000, a stored 5000 becomes 3000.
    currentLevelIndex = std::clamp(stored, 1, std::max(levelMax, 1));
    if (currentLevelIndex != stored)
      Log::Error("Level: stored index {} is out of range; read as {}", stored, currentLevelIndex);
    double oxygen = GetCurrentOxigen();
    if (!std::isfinite(oxygen) || oxygen < 0) {
      Log::Error("Level: stored oxygen {} is not a usable amount; read as 0", oxygen);
      oxygen = 0;
    }
    currentLevel = Level(currentLevelIndex, oxygen);
  } else {
    currentLevelIndex = 1;
    currentLevel = Level(1, 0.0);
  }
}

void LevelData::AddOxigen(double addenOxigen) { currentLevel.AdditiveOxigen(addenOxigen); }

Level* LevelData::NextLevel() {
  if (currentLevelIndex == levelMax) return nullptr;
  // The popup appears in a later frame and reads its bonus from the level reached below.
  if (auto* opener = ILevelUpPopupOpener::Instance()) opener->OpenLevelUpBonusPopup();
  else Log::Info("Level-up bonus popup not connected");
  ++currentLevelIndex;
  // The new level starts with an empty meter, and it is in place before the event so that
  // listeners read the new state.
  currentLevel = Level(currentLevelIndex);
  events.Dispatch(EventName::On_Level_Changed, currentLevelIndex);
  IAnalyticsSink::Instance().SendLogEvent(fmt::format("UNLOCK_LEVEL_{:04d}", currentLevelIndex));
  Preferences::Instance().SetInt(CurrentLevelIndexKey, currentLevelIndex);
  // The bonus is owed from this moment, stored with the level that earned it.
  if (auto* owed = OwedRewards::Instance())
    owed->Owe(LevelUpBonusKey(currentLevelIndex), OwedRewards::Currency::Coins, currentLevel.MaxOxigen());
  // Requested last, once both the index and the owed bonus have been recorded.
  SavePoint::Request("level-up");
  // Points at the member itself, so a later level change overwrites what the caller sees.
  return &currentLevel;
}

// One key per level, such as "LevelUpBonus_7", keeps the bonuses of different levels apart.
std::string LevelData::LevelUpBonusKey(int levelIndex) { return fmt::format("LevelUpBonus_{}", levelIndex); }

// Sets a level directly with an empty meter: no popup, analytics event or owed bonus, and `index`
// isn't checked against levelMax.
void LevelData::JumpToLevel(int index) {
  currentLevelIndex = index;
  currentLevel = Level(index);
  Preferences::Instance().SetInt(CurrentLevelIndexKey, currentLevelIndex);
  events.Dispatch(EventName::On_Level_Changed, currentLevelIndex);
}

void LevelData::Save() {
  Write();
  Preferences::Instance().Flush(Preferences::Durability::Full);
}

void LevelData::Write() {
  SetDoubleData(CurrentLevelOxigenKey, currentLevel.CurrentOxigen());
  Preferences::Instance().SetInt(CurrentLevelIndexKey, currentLevelIndex);
}

int LevelData::GetCurrentLevelIndex() const { return Preferences::Instance().GetInt(CurrentLevelIndexKey, 1); }

double LevelData::GetCurrentOxigen() const { return GetDoubleData(CurrentLevelOxigenKey); }

double LevelData::GetDoubleData(const std::string& key) {
  // A missing key reads as "0" and parses normally, so the error below is logged only for text
  // that isn't a number.
  std::string text = Preferences::Instance().GetString(key, "0");
  std::optional<double> value = DecimalText::Parse(text);
  if (!value) {
    Log::Error("Can't get data ???");
    return 0.0;
  }
  return *value;
}

void LevelData::SetDoubleData(const std::string& key, double number) {
  Preferences::Instance().SetString(key, DecimalText::ToGeneral(number));
}
