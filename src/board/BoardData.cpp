/*
 * Settles the number of floors from two sources: limits from the JSON asset, with the field
 * defaults behind them, and the count from preferences. Write only sets the value, while Save also
 * flushes it, so a caller picks Write when a later commit is to cover more than the count.
 */
#include "board/BoardData.h"

#include <algorithm>
#include <cstdint>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/resources/Resources.h"

namespace {

// A missing member, or one such as 5.0 or "5" that is not an integer, gives the fallback.
int IntMember(const nlohmann::json& asset, const char* name, int fallback) {
  auto found = asset.find(name);
  return found != asset.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

}  // namespace

std::unique_ptr<BoardData> BoardData::Load() {
  auto data = std::make_unique<BoardData>();
  if (auto asset = Resources::LoadJson(Path); asset && asset->is_object()) {
    data->boardMax = IntMember(*asset, "boardMax", data->boardMax);
    data->initialBoardCount = IntMember(*asset, "initialBoardCount", data->initialBoardCount);
  }
  Preferences& prefs = Preferences::Instance();
  if (prefs.HasKey(Board_Init_Key)) {
    data->currentBoardCount = prefs.GetInt(Current_Board_Count_Key);
  } else {
    data->Board_First_Init = true;
    data->currentBoardCount = data->initialBoardCount;
    data->Save();
    // Set after the count is saved, so the marker cannot be stored ahead of the count it vouches
    // for.
    prefs.SetInt(Board_Init_Key, 1);
  }
  return data;
}

void BoardData::Save() {
  Write();
  Preferences::Instance().Flush(Preferences::Durability::Full);
}

void BoardData::Write() { Preferences::Instance().SetInt(Current_Board_Count_Key, currentBoardCount); }

int BoardData::MostFloorsAtLevel(int levelIndex, int initialBoardCount, int boardMax) {
  // Floors 0 and 1 open at any level, floor i from level 20 * i - 20 on.
  const int64_t unlockable = std::max(levelIndex, 0) / 20 + 2;
  // At level 45, 45 / 20 + 2 = 4 floors can be open, and each unlock adds one, so 5 initial floors
  // allow 9, unless boardMax is lower.
  return static_cast<int>(std::min<int64_t>(std::max(boardMax, initialBoardCount), initialBoardCount + unlockable));
}

void BoardData::KeepCountWithin(int levelIndex) {
  // Taking the larger of the two keeps the upper bound from falling below initialBoardCount, which
  // std::clamp requires.
  const int most = levelBoundOffForBenchmarks ? std::max(boardMax, initialBoardCount)
                                              : MostFloorsAtLevel(levelIndex, initialBoardCount, boardMax);
  const int kept = std::clamp(currentBoardCount, initialBoardCount, most);
  if (kept == currentBoardCount) return;
  Log::Error("Board: stored floor count {} is out of range at level {}; read as {}", currentBoardCount, levelIndex,
             kept);
  currentBoardCount = kept;
}

void BoardData::UnlockedNewItem() {
  currentBoardCount += 1;
  // Committed with the unlock that added the floor, its price and its record, by the unlock's
  // save point: a commit of its own would hold the new floor without the unlock.
  Write();
}

void BoardData::Begin() {
  Board_First_Init = true;
  currentBoardCount = initialBoardCount;
  Save();
}
