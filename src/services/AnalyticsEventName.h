#pragma once
// The analytics event names. Variable parts are folded into the name: "{0}" and "{1}" are
// replaced as plain text by the sender, through the helpers below.
#include <string>

class AnalyticsEventName {
 public:
  static constexpr const char* UNLOCK_LEVEL_KEY = "UNLOCK_LEVEL_{0}";
  static constexpr const char* PLANT_KEY = "NORMAL_PLANT_S{0}_{1}";
  static constexpr const char* SPECIAL_PLANT_KEY = "SPECIAL_PLANT_{0}";
  static constexpr const char* BOOSTER_RAIN_KEY = "BOOSTER_RAIN";
  static constexpr const char* BOOSTER_CRITICAL_KEY = "BOOSTER_CRITICAL";
  static constexpr const char* BOOSTER_GHOST_FARMER_KEY = "BOOSTER_GHOST_FARMER";
  static constexpr const char* WATCH_VIDEO_RELOAD_BOOSTER_KEY = "WATCH_VIDEO_RELOAD_BOOSTER";
  static constexpr const char* WATCH_VIDEO_FOR_X3_AWAY_KEY = "WATCH_VIDEO_FOR_X3_AWAY";
  static constexpr const char* WATCH_VIDEO_FOR_X3_LEVEL_UP_KEY = "WATCH_VIDEO_FOR_X3_LEVEL_UP";
  static constexpr const char* OPEN_BOARD_KEY = "OPEN_BOARD_{0}";
  static constexpr const char* UPDATE_BOOSTER_KEY = "UPDATE_BOOSTER_{0}";
  static constexpr const char* UPDATE_BOOSTERS_KEY = "UPDATE_BOOSTER_{0}_{1}";
  static constexpr const char* UPDATE_ARTIFACT_KEY = "UPDATE_ARTIFACT_{0}";
  static constexpr const char* UPDATE_ARTIFACTS_KEY = "UPDATE_ARTIFACT_{0}_{1}";
  static constexpr const char* WATCH_VIDEO_ACCELERATE = "WATCH_VIDEO_ACCELERATE";
  static constexpr const char* WATCH_VIDEO_SELLTREE = "WATCH_VIDEO_SELLTREE";
  static constexpr const char* SELLTREE = "SELLTREE_{0}";
  static constexpr const char* TAP_BIRD = "TAP_BIRD";
  static constexpr const char* BIRD_WATCH_VIDEO_Xn = "BIRD_WATCH_VIDEO_X{0}";
  static constexpr const char* BIRD_IS_SHOW = "BIRD_IS_SHOW";
  static constexpr const char* WATCH_VIDEO_GROWN = "WATCH_VIDEO_GROWN";
  static constexpr const char* WATCH_VIDEO_OPEN_TREE = "WATCH_VIDEO_OPEN_TREE";
  static constexpr const char* WATCH_VIDEO_X2_BOOSTER = "WATCH_VIDEO_X2_BOOSTER";

  // Booster codes of the booster upgrade events.
  static constexpr const char* BOOSTER_CODE_RAIN = "BOOSTER_RAIN";
  static constexpr const char* BOOSTER_CODE_GHOST_FARMER = "BOOSTER_GHOST_FARMER";
  static constexpr const char* BOOSTER_CODE_CRITICAL = "BOOSTER_CRITICAL";
  static constexpr const char* BOOSTER_CODE_SCARECROW = "BOOSTER_SCARECROW";
  // Artifact codes of the artifact upgrade events.
  static constexpr const char* ARTIFACT_CODE_ALL_GOLD_BONUS = "ALL_GOLD_BONUS";
  static constexpr const char* ARTIFACT_CODE_CRITICAL_DAMAGE_CHANCE = "CRITICAL_DAMAGE_CHANCE";
  static constexpr const char* ARTIFACT_CODE_REDUCE_BOOSTER = "REDUCE_BOOSTER";
  static constexpr const char* ARTIFACT_CODE_REDUCE_TREE = "REDUCE_TREE";

  // Plain replacement of every "{0}" (and "{1}") in `text`.
  static std::string Format(const std::string& text, const std::string& first);
  static std::string Format(const std::string& text, const std::string& first, const std::string& second);
  // At least four digits with leading zeros: 7 -> "0007".
  static std::string D4(int number);
  // A name with every "-", "." and space replaced by "_".
  static std::string NameCode(const std::string& name);

  // The events with placeholders, filled.
  static std::string UnlockLevel(int level);                        // UNLOCK_LEVEL_0007
  static std::string Plant(int seed, const std::string& treeName);  // NORMAL_PLANT_S3_Oak_tree
  static std::string OpenBoard(int floorIndex);                     // OPEN_BOARD_0001 for index 0
  static std::string UpdateBooster(const std::string& boosterCode);
  static std::string UpdateBoosters(const std::string& boosterCode, int level);
  static std::string UpdateArtifact(const std::string& artifactCode);
  static std::string UpdateArtifacts(const std::string& artifactCode, int level);
  static std::string SellTree(const std::string& treeName);
};
