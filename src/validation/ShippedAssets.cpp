/*
 * Checks each shipped JSON asset against its own rules and gathers the failures as lines of text
 * instead of stopping at the first. Problems() reads the files in turn and hands each parsed
 * document to its checker, which sets up a Rules collector, skips the detailed rules if the
 * document is no object, and returns what was collected. A Rules carries the asset's name, the
 * problems and the ids seen so far, so it serves one asset and one pass. The checkers themselves
 * touch no files and can run on JSON made in memory.
 */
#include "validation/ShippedAssets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "platform/resources/AssetFile.h"
#include "platform/resources/Resources.h"

namespace {

using Json = nlohmann::json;
using Problems = std::vector<std::string>;

// Collects the broken rules of one asset under its name.
class Rules {
 public:
  explicit Rules(std::string asset) : asset(std::move(asset)) {}

  void Add(const std::string& where, const std::string& what) { found.push_back(asset + ": " + where + " " + what); }

  // Reports an absent member itself and returns null, so callers just stop on null and the problem
  // is listed once. The pointer leads into the caller's document and is valid only as long as that
  // is.
  const Json* Member(const Json& object, const std::string& where, const char* name) {
    auto member = object.find(name);
    if (member == object.end()) {
      Add(where + name, "is missing");
      return nullptr;
    }
    return &*member;
  }
  void Integer(const Json& object, const std::string& where, const char* name, int64_t least, int64_t most) {
    const Json* member = Member(object, where, name);
    if (!member) return;
    // A value written as 5.0 is refused too, because the parser keeps it as a floating-point
    // number.
    if (!member->is_number_integer()) return Add(where + name, "is not a whole number");
    const int64_t value = member->get<int64_t>();
    if (value < least || value > most)
      Add(where + name,
          "is " + std::to_string(value) + ", outside " + std::to_string(least) + ".." + std::to_string(most));
  }
  // Whole numbers pass as well. With `optional` set a member may be absent, but one that is
  // present must still keep the rule.
  void Number(const Json& object, const std::string& where, const char* name, double least, bool optional = false) {
    if (optional && !object.contains(name)) return;
    const Json* member = Member(object, where, name);
    if (!member) return;
    // NaN has to be caught here, since it would pass the comparison with `least` below.
    if (!member->is_number() || !std::isfinite(member->get<double>())) return Add(where + name, "is not a number");
    // Both numbers are written by the JSON library, which keeps small bounds readable:
    // std::to_string would show 1e-9 as 0.000000. A timeToSpin of 0 reads "is 0, below 1.0".
    if (member->get<double>() < least) Add(where + name, "is " + member->dump() + ", below " + Json(least).dump());
  }
  void Text(const Json& object, const std::string& where, const char* name) {
    const Json* member = Member(object, where, name);
    if (member && (!member->is_string() || member->get_ref<const std::string&>().empty()))
      Add(where + name, "is not a text");
  }
  // The list under `name`, each entry an object given to `check` with its place ("trees[2].").
  void List(const Json& object, const char* name, const std::function<void(const Json&, const std::string&)>& check) {
    const Json* list = Member(object, "", name);
    if (!list) return;
    if (!list->is_array() || list->empty()) return Add(name, "is not a list with entries");
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string where = std::string(name) + "[" + std::to_string(i) + "].";
      // The place ends in a dot so that a member's name can follow it directly, as in
      // "trees[2].idString"; the dot is cut off when the entry itself is at fault.
      if (!(*list)[i].is_object()) Add(where.substr(0, where.size() - 1), "is not an object");
      else check((*list)[i], where);
    }
  }
  // Ids of a catalogue are keys of the save: one each, never shared.
  void UniqueId(const Json& entry, const std::string& where, const char* name) {
    // An id that is absent or not a text is left to Text, which words the problem, and stays out
    // of the set. The set belongs to this Rules, so ids are compared within one asset only.
    auto id = entry.find(name);
    if (id == entry.end() || !id->is_string()) return Text(entry, where, name);
    if (!ids.insert(id->get<std::string>()).second) Add(where + name, "repeats " + id->get<std::string>());
  }
  // Comes before the other rules, which look up members by name. Read turns both of its failures
  // into null, hence the shared message for them.
  bool IsObject(const Json& document) {
    if (document.is_object()) return true;
    found.push_back(asset + (document.is_null() ? " is missing or not JSON" : " is not a JSON object"));
    return false;
  }
  // Moves the list out, so this must be the last call on a Rules.
  Problems Found() { return std::move(found); }

 private:
  std::string asset;
  Problems found;
  std::set<std::string> ids;
};

// One ceiling for unlock levels, upgrade limits and levelMax alike.
constexpr int64_t MostLevels = 1000000;

// Gives null both for a file that cannot be read and for text that does not parse. The parser is
// told not to throw, and its discarded value is turned into null so that IsObject has a single
// sign to look for.
Json Read(const std::string& relative) {
  auto text = AssetFile::Read(Resources::Root() + "/" + relative);
  if (!text) return nullptr;
  Json parsed = Json::parse(*text, nullptr, false);
  return parsed.is_discarded() ? Json(nullptr) : parsed;
}

void Append(Problems& all, Problems more) { all.insert(all.end(), more.begin(), more.end()); }

}  // namespace

Problems ShippedAssets::TreeProblems(const Json& asset) {
  Rules rules("TreeResource");
  if (!rules.IsObject(asset)) return rules.Found();
  rules.List(asset, "trees", [&](const Json& tree, const std::string& where) {
    rules.UniqueId(tree, where, "idString");
    rules.Integer(tree, where, "levelUnlocked", 0, MostLevels);
    auto skins = tree.find("treeAvatars");
    // One message covers a missing member, a value that is no list and an empty list.
    if (skins == tree.end() || !skins->is_array() || skins->empty()) rules.Add(where + "treeAvatars", "holds no skins");
    // The upgrader and its maxLevel may both be left out; only a limit that is given has to be in
    // range.
    if (auto upgrader = tree.find("upgrader"); upgrader != tree.end() && upgrader->contains("maxLevel"))
      rules.Integer(*upgrader, where + "upgrader.", "maxLevel", 1, MostLevels);
  });
  return rules.Found();
}

Problems ShippedAssets::LevelProblems(const Json& asset) {
  Rules rules("LevelData");
  if (rules.IsObject(asset)) rules.Integer(asset, "", "levelMax", 1, MostLevels);
  return rules.Found();
}

Problems ShippedAssets::BoardProblems(const Json& asset) {
  Rules rules("BoardData");
  if (!rules.IsObject(asset)) return rules.Found();
  rules.Integer(asset, "", "boardMax", 1, MostFloors);
  // The ceiling for the next rule is read again here, with MostFloors in its place when boardMax
  // is missing or not whole, so that initialBoardCount is checked in either case.
  auto ceiling = asset.find("boardMax");
  const int64_t boardMax =
      ceiling != asset.end() && ceiling->is_number_integer() ? ceiling->get<int64_t>() : int64_t{MostFloors};
  // The clamp keeps the range possible when boardMax itself is out of bounds: 0 gives 1..1 instead
  // of 1..0, and 50000 gives 1..10000. With a boardMax of 20, an initialBoardCount of 25 is
  // reported as outside 1..20.
  rules.Integer(asset, "", "initialBoardCount", 1, std::clamp<int64_t>(boardMax, 1, MostFloors));
  return rules.Found();
}

Problems ShippedAssets::BoosterProblems(const Json& asset) {
  Rules rules("PowerUpResource");
  if (!rules.IsObject(asset)) return rules.Found();
  rules.List(asset, "powerUps", [&](const Json& booster, const std::string& where) {
    rules.Text(booster, where, "type");
    rules.UniqueId(booster, where, "id");
  });
  return rules.Found();
}

Problems ShippedAssets::ArtifactProblems(const Json& asset) {
  Rules rules("ArtifactResource");
  if (!rules.IsObject(asset)) return rules.Found();
  rules.List(asset, "artifacts", [&](const Json& artifact, const std::string& where) {
    rules.Text(artifact, where, "type");
    rules.UniqueId(artifact, where, "id");
    // Both numbers may be absent, but neither may be negative.
    rules.Number(artifact, where, "x", 0, true);
    rules.Number(artifact, where, "y", 0, true);
    if (artifact.contains("maxLevel")) rules.Integer(artifact, where, "maxLevel", 1, MostLevels);
  });
  return rules.Found();
}

Problems ShippedAssets::WheelProblems(const Json& asset) {
  Rules rules("Spin/SpinData");
  if (!rules.IsObject(asset)) return rules.Found();
  rules.Number(asset, "", "timeToSpin", 1);
  rules.Number(asset, "", "spinTime", 0.01);
  double totalWeight = 0;
  rules.List(asset, "spinItem", [&](const Json& item, const std::string& where) {
    rules.Text(item, where, "type");
    rules.Number(item, where, "weight", 0);
    // Only numbers are added up, because get<double>() throws on other types; Number has already
    // reported those.
    if (auto weight = item.find("weight"); weight != item.end() && weight->is_number())
      totalWeight += weight->get<double>();
  });
  auto items = asset.find("spinItem");
  // A single item may weigh 0, so the sum decides: weights of 0, 0 and 3 pass, three zeroes do
  // not. A missing or empty list is left out here because List has reported it.
  if (items != asset.end() && items->is_array() && !items->empty() && !(totalWeight > 0))
    rules.Add("spinItem", "weighs nothing in all");
  return rules.Found();
}

Problems ShippedAssets::ConfigProblems(const Json& asset) {
  Rules rules("GameConfig/GameConfig");
  if (!rules.IsObject(asset)) return rules.Found();
  // These must be present and above zero. Number accepts its lower bound, so a bound of 1e-9 is
  // what turns 0 away.
  for (const char* multiplier :
       {"gameBalancingUpgradesPricesMultiplayerForBoard", "gameBalancingUpgradesPricesMultiplayer",
        "gameBalancingUpgradesTimeMultiplayer", "exChangeCoinToRelics"}) {
    rules.Number(asset, "", multiplier, 1e-9);
  }
  // These may be left out, and 0 is allowed; a negative value is not.
  for (const char* count :
       {"percentShowRatePopup", "stepRate", "levelAllowShowPopupRate", "levelAds", "dayToSendNotification",
        "baseCriticalChance", "baseCriticalDamageChance", "delayTimeForShowInterstitial", "timeOfflineEarning"}) {
    rules.Number(asset, "", count, 0, true);
  }
  return rules.Found();
}

Problems ShippedAssets::NineSliceProblems(const Json& table) {
  Rules rules("art/ui/nine_slice.json");
  if (!rules.IsObject(table)) return rules.Found();
  for (const auto& [name, piece] : table.items()) {
    if (!piece.is_object()) {
      rules.Add(name, "is not an object");
      continue;
    }
    const Json* size = rules.Member(piece, name + ".", "size");
    // The order of the tests matters: the list's length is known before its entries are read, and
    // their type before get<double>() is called.
    if (size && !(size->is_array() && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number() &&
                  (*size)[0].get<double>() > 0 && (*size)[1].get<double>() > 0)) {
      rules.Add(name + ".size", "is not a width and a height");
    }
    // All four insets are required, because UiBuild skips a whole piece when one of them is
    // missing.
    for (const char* inset : {"left", "top", "right", "bottom"}) rules.Number(piece, name + ".", inset, 0);
  }
  return rules.Found();
}

// Each asset gets its own collector, so a broken file does not keep the later ones from being
// checked. A new asset needs its checker and a line here.
std::vector<std::string> ShippedAssets::Problems() {
  std::vector<std::string> all;
  Append(all, TreeProblems(Read("data/TreeResource.json")));
  Append(all, LevelProblems(Read("data/LevelData.json")));
  Append(all, BoardProblems(Read("data/BoardData.json")));
  Append(all, BoosterProblems(Read("data/PowerUpResource.json")));
  Append(all, ArtifactProblems(Read("data/ArtifactResource.json")));
  Append(all, WheelProblems(Read("data/Spin/SpinData.json")));
  Append(all, ConfigProblems(Read("data/GameConfig/GameConfig.json")));
  Append(all, NineSliceProblems(Read("art/ui/nine_slice.json")));
  return all;
}
