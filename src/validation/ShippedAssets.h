#pragma once
// The rules the game's shipped data must keep before a game may start on it: the tree, booster
// and artifact catalogues, the levels, the board, the wheel, the configuration and the
// interface's nine-slice table. A broken asset would otherwise start a game on wrong rules and
// save it back: an empty tree catalogue drops every planted tree from the save.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class ShippedAssets {
 public:
  // Far beyond any board the game ships, low enough that building its floors cannot hang a start.
  static constexpr int MostFloors = 10000;

  // Every broken rule, one line each ("TreeResource: trees[2] has no skins"); empty when all hold.
  static std::vector<std::string> Problems();

  // One asset's rules on its parsed text (a missing file is passed as null).
  static std::vector<std::string> TreeProblems(const nlohmann::json& asset);
  static std::vector<std::string> LevelProblems(const nlohmann::json& asset);
  static std::vector<std::string> BoardProblems(const nlohmann::json& asset);
  static std::vector<std::string> BoosterProblems(const nlohmann::json& asset);
  static std::vector<std::string> ArtifactProblems(const nlohmann::json& asset);
  static std::vector<std::string> WheelProblems(const nlohmann::json& asset);
  static std::vector<std::string> ConfigProblems(const nlohmann::json& asset);
  static std::vector<std::string> NineSliceProblems(const nlohmann::json& table);
};
