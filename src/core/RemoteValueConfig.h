#pragma once
// The shape of the remote override document: the eleven fields of GameConfig that may change
// during the run. A new record has every number 0 and every text absent.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ConfigJson.h"

class RemoteValueConfig {
 public:
  double gameBalancingUpgradesPricesMultiplayerForBoard = 0;
  double gameBalancingUpgradesPricesMultiplayer = 0;
  double gameBalancingUpgradesTimeMultiplayer = 0;
  int32_t percentShowRatePopup = 0;
  int32_t stepRate = 0;
  int32_t levelAllowShowPopupRate = 0;
  int32_t levelAds = 0;
  int32_t dayToSendNotification = 0;
  std::optional<std::string> dailyNotiValidTime;
  std::optional<std::string> quitGameNotiValidTime;
  int32_t delayTimeForShowInterstitial = 0;

  // Members matched by exact name; unknown members ignored, missing ones left at 0 / absent.
  // Throws std::invalid_argument for text that is not a JSON object or a wrongly typed member.
  // Empty text and JSON null give nullopt (no document).
  static std::optional<RemoteValueConfig> FromJson(const std::string& text);
  // The same, with the members the document lacks keeping their values in `current`.
  static std::optional<RemoteValueConfig> FromJson(const std::string& text, const RemoteValueConfig& current);
  // Why the record cannot be applied (a multiplier that is not a positive finite number, a
  // negative count); empty when it can.
  std::string Refusal() const;
  // Compact JSON, members in field order; absent texts are null.
  std::string ToJson() const;

  // Reads the eleven overridable members found in `document` into `record`: this record, or the
  // shipped GameConfig, whose texts are plain strings. A wrongly typed member throws
  // std::invalid_argument.
  template <class Record>
  static void ReadOverridable(const nlohmann::json& document, Record& record) {
    ConfigJson::Read(document, "gameBalancingUpgradesPricesMultiplayerForBoard",
                     record.gameBalancingUpgradesPricesMultiplayerForBoard);
    ConfigJson::Read(document, "gameBalancingUpgradesPricesMultiplayer", record.gameBalancingUpgradesPricesMultiplayer);
    ConfigJson::Read(document, "gameBalancingUpgradesTimeMultiplayer", record.gameBalancingUpgradesTimeMultiplayer);
    ConfigJson::Read(document, "percentShowRatePopup", record.percentShowRatePopup);
    ConfigJson::Read(document, "stepRate", record.stepRate);
    ConfigJson::Read(document, "levelAllowShowPopupRate", record.levelAllowShowPopupRate);
    ConfigJson::Read(document, "levelAds", record.levelAds);
    ConfigJson::Read(document, "dayToSendNotification", record.dayToSendNotification);
    ConfigJson::Read(document, "dailyNotiValidTime", record.dailyNotiValidTime);
    ConfigJson::Read(document, "quitGameNotiValidTime", record.quitGameNotiValidTime);
    ConfigJson::Read(document, "delayTimeForShowInterstitial", record.delayTimeForShowInterstitial);
  }
};
