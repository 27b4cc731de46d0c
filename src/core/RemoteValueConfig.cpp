#include "core/RemoteValueConfig.h"

#include <stdexcept>

#include "core/ConfigJson.h"

std::optional<RemoteValueConfig> RemoteValueConfig::FromJson(const std::string& text) {
  if (text.empty()) return std::nullopt;
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    throw std::invalid_argument(error.what());
  }
  if (document.is_null()) return std::nullopt;
  if (!document.is_object()) throw std::invalid_argument("the remote configuration is not a JSON object");
  RemoteValueConfig config;
  ConfigJson::Read(document, "gameBalancingUpgradesPricesMultiplayerForBoard",
                   config.gameBalancingUpgradesPricesMultiplayerForBoard);
  ConfigJson::Read(document, "gameBalancingUpgradesPricesMultiplayer", config.gameBalancingUpgradesPricesMultiplayer);
  ConfigJson::Read(document, "gameBalancingUpgradesTimeMultiplayer", config.gameBalancingUpgradesTimeMultiplayer);
  ConfigJson::Read(document, "percentShowRatePopup", config.percentShowRatePopup);
  ConfigJson::Read(document, "stepRate", config.stepRate);
  ConfigJson::Read(document, "levelAllowShowPopupRate", config.levelAllowShowPopupRate);
  ConfigJson::Read(document, "levelAds", config.levelAds);
  ConfigJson::Read(document, "dayToSendNotification", config.dayToSendNotification);
  ConfigJson::Read(document, "dailyNotiValidTime", config.dailyNotiValidTime);
  ConfigJson::Read(document, "quitGameNotiValidTime", config.quitGameNotiValidTime);
  ConfigJson::Read(document, "delayTimeForShowInterstitial", config.delayTimeForShowInterstitial);
  return config;
}

std::string RemoteValueConfig::ToJson() const {
  auto text = [](const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  };
  nlohmann::ordered_json document;
  document["gameBalancingUpgradesPricesMultiplayerForBoard"] = gameBalancingUpgradesPricesMultiplayerForBoard;
  document["gameBalancingUpgradesPricesMultiplayer"] = gameBalancingUpgradesPricesMultiplayer;
  document["gameBalancingUpgradesTimeMultiplayer"] = gameBalancingUpgradesTimeMultiplayer;
  document["percentShowRatePopup"] = percentShowRatePopup;
  document["stepRate"] = stepRate;
  document["levelAllowShowPopupRate"] = levelAllowShowPopupRate;
  document["levelAds"] = levelAds;
  document["dayToSendNotification"] = dayToSendNotification;
  document["dailyNotiValidTime"] = text(dailyNotiValidTime);
  document["quitGameNotiValidTime"] = text(quitGameNotiValidTime);
  document["delayTimeForShowInterstitial"] = delayTimeForShowInterstitial;
  return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
