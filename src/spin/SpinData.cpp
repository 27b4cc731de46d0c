/*
 * Builds the wheel's settings, easing and slots from a JSON asset. Load fetches the document and
 * hands it to FromJson, which reads the three groups one after another. Problems in settings or
 * slots are logged and not passed on to the caller, who gets whatever could be read over the
 * defaults.
 */
#include "spin/SpinData.h"

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace {
// Throws for a slot it cannot accept, including a field of the wrong JSON type; FromJson catches
// this slot by slot, so the rest are still read.
SpinItem ReadItem(const nlohmann::json& entry) {
  if (!entry.is_object()) throw std::runtime_error("a slot that is not an object");
  const auto type = SpinTypeFromName(entry.value("type", std::string()));
  if (!type) throw std::runtime_error("unknown slot kind");
  SpinItem item;
  item.type = *type;
  item.weight = entry.value("weight", 1);
  // The draw subtracts weights from a running remainder, which needs them to be 0 or more. A
  // missing weight counts as 1.
  if (item.weight < 0) throw std::runtime_error("negative weight");
  item.icon = entry.value("icon", std::string());
  item.rewardTittle = entry.value("rewardTittle", std::string());
  item.rewardDescription = entry.value("rewardDescription", std::string());
  item.rewardImage = entry.value("rewardImage", std::string());
  return item;
}

// Entries that are not a pair of numbers are skipped without a log line: [[0,0],[0.5],[1,1]] keeps
// two keys. If none remain, the curve is empty and eases linearly.
SpinCurve ReadCurve(const nlohmann::json& keys) {
  std::vector<std::pair<float, float>> points;
  if (keys.is_array())
    for (const auto& key : keys)
      if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number())
        points.emplace_back(key[0].get<float>(), key[1].get<float>());
  return SpinCurve(std::move(points));
}
}  // namespace

SpinData SpinData::Load(const std::string& path) {
  auto asset = Resources::LoadJson(path);
  if (!asset) {
    Log::Error("Wheel asset {} missing: the wheel has no slots", path);
    return SpinData{};
  }
  return FromJson(*asset);
}

SpinData SpinData::FromJson(const nlohmann::json& asset) {
  SpinData data;
  if (!asset.is_object()) {
    Log::Error("Wheel asset is not an object");
    return data;
  }
  // One try covers all the settings, so the first wrong type ends the reading: a text in
  // timeToSpin keeps the wheelFace already read and leaves circleSpin and those after it at their
  // defaults.
  try {
    data.wheelFace = asset.value("wheelFace", data.wheelFace);
    data.timeToSpin = asset.value("timeToSpin", data.timeToSpin);
    data.circleSpin = asset.value("circleSpin", data.circleSpin);
    data.spinTime = asset.value("spinTime", data.spinTime);
    data.goldLevelShare = asset.value("goldLevelShare", data.goldLevelShare);
    data.cardRelics = asset.value("cardRelics", data.cardRelics);
  } catch (const std::exception& error) {
    Log::Error("Wheel asset setting refused: {}", error.what());
  }
  data.animationCurve = ReadCurve(asset.value("animationCurve", nlohmann::json::array()));
  const nlohmann::json slots = asset.value("spinItem", nlohmann::json::array());
  if (!slots.is_array()) Log::Error("Wheel asset has no list of slots");
  else
    for (const auto& entry : slots) {
      try {
        data.spinItem.push_back(ReadItem(entry));
      } catch (const std::exception& error) {
        // The wheel's picture has one face per slot: a slot left out would shift every other.
        Log::Error("Wheel slot refused: {}", error.what());
      }
    }
  return data;
}
