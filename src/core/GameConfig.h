#pragma once
// The balancing numbers designers tune after release. The shipped values come from the asset
// "GameConfig/GameConfig"; eleven of them can be replaced during the run by a remote document
// (GameConfigManager::ApplyDataFromRemoteConfig). Formulas read the record every time.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class RemoteValueConfig;

class GameConfig {
 public:
  static constexpr const char* PATH = "GameConfig/GameConfig";
  // The remote configuration parameter whose text value is the override document.
  static inline std::string Remote_GameConfig_Key = "game_config";

  double gameBalancingUpgradesPricesMultiplayerForBoard = 1.25;
  double gameBalancingUpgradesPricesMultiplayer = 1.0;
  double gameBalancingUpgradesTimeMultiplayer = 1.0;
  int32_t percentShowRatePopup = 100;
  int32_t stepRate = 15;
  int32_t levelAllowShowPopupRate = 10;
  int32_t levelAds = 4;
  int32_t dayToSendNotification = 1;
  std::string dailyNotiValidTime = "11:00:00-23:00:00";
  std::string quitGameNotiValidTime = "07:00:00-09:00:00,11:00:00-13:00:00,17:00:00-19:00:00,21:00:00-23:00:00";
  int32_t baseCriticalChance = 5;
  int32_t baseCriticalDamageChance = 200;
  int32_t delayTimeForShowInterstitial = 70;
  float timeOfflineEarning = 30;
  double exChangeCoinToRelics = 10000;
  // The game's page in the app store, opened by the rate buttons. Shipped only: the remote
  // document does not change it.
  std::string storeListingUrl = "https://play.google.com/store/apps/details?id=com.oxygrove.game";

  // The shipped asset; fields it lacks keep the defaults above. A missing or unreadable asset
  // logs an error and gives the defaults.
  static GameConfig Load();
  // Fills the fields found in `asset`; throws std::invalid_argument on a wrongly typed member.
  void ReadAsset(const nlohmann::json& asset);

  // The eleven overridable fields as compact JSON, written to the log for the remote project.
  std::string ConvertToJson() const;
  RemoteValueConfig ToRemote() const;
  void ApplyRemote(const RemoteValueConfig& remote);

  // The rating prompt's multiple test, safe for a stepRate of zero or less (then never due).
  bool IsRateStep(int level) const { return stepRate > 0 && level % stepRate == 0; }
};
