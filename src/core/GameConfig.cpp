/*
 * Reads the shipped balancing record and converts its overridable part to and from
 * RemoteValueConfig. Load starts from the in-class defaults and lets ReadAsset lay the asset's
 * values over them. For an override, ToRemote gives the current values as the base and ApplyRemote
 * writes the merged result back, so both must list the same fields.
 */
#include "core/GameConfig.h"

#include <exception>

#include "core/ConfigJson.h"
#include "core/RemoteValueConfig.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

GameConfig GameConfig::Load() {
  GameConfig config;
  auto asset = Resources::LoadJson(PATH);
  if (!asset) {
    Log::Error("GameConfig: no asset at {}, using the defaults", PATH);
    return config;
  }
  // ReadAsset reports a wrongly typed member by throwing. The catch ends it here, so a bad asset
  // costs the tuned values but does not stop the caller.
  try {
    config.ReadAsset(*asset);
  } catch (const std::exception& error) {
    Log::Error("GameConfig: {} ({}), using the defaults", error.what(), PATH);
    return GameConfig{};
  }
  return config;
}

void GameConfig::ReadAsset(const nlohmann::json& asset) {
  if (!asset.is_object()) throw std::invalid_argument("the configuration asset is not a JSON object");
  // Reads go into the copy, which replaces the record only after the last one succeeds. If
  // baseCriticalChance reads as 7 and timeOfflineEarning then throws, the record still holds 5.
  GameConfig read = *this;  // all or nothing
  RemoteValueConfig::ReadOverridable(asset, read);
  ConfigJson::Read(asset, "baseCriticalChance", read.baseCriticalChance);
  ConfigJson::Read(asset, "baseCriticalDamageChance", read.baseCriticalDamageChance);
  ConfigJson::Read(asset, "timeOfflineEarning", read.timeOfflineEarning);
  ConfigJson::Read(asset, "exChangeCoinToRelics", read.exChangeCoinToRelics);
  ConfigJson::Read(asset, "storeListingUrl", read.storeListingUrl);
  *this = read;
}

// The critical, offline earning, coin exchange and store fields are left out, so a remote document
// cannot reach them. A field added here needs its line in ApplyRemote too, or its override is
// dropped.
RemoteValueConfig GameConfig::ToRemote() const {
  RemoteValueConfig remote;
  remote.gameBalancingUpgradesPricesMultiplayerForBoard = gameBalancingUpgradesPricesMultiplayerForBoard;
  remote.gameBalancingUpgradesPricesMultiplayer = gameBalancingUpgradesPricesMultiplayer;
  remote.gameBalancingUpgradesTimeMultiplayer = gameBalancingUpgradesTimeMultiplayer;
  remote.percentShowRatePopup = percentShowRatePopup;
  remote.stepRate = stepRate;
  remote.levelAllowShowPopupRate = levelAllowShowPopupRate;
  remote.levelAds = levelAds;
  remote.dayToSendNotification = dayToSendNotification;
  remote.dailyNotiValidTime = dailyNotiValidTime;
  remote.quitGameNotiValidTime = quitGameNotiValidTime;
  remote.delayTimeForShowInterstitial = delayTimeForShowInterstitial;
  return remote;
}

// Copies without checking any value; ApplyDataFromRemoteConfig asks Refusal first.
void GameConfig::ApplyRemote(const RemoteValueConfig& remote) {
  gameBalancingUpgradesPricesMultiplayerForBoard = remote.gameBalancingUpgradesPricesMultiplayerForBoard;
  gameBalancingUpgradesPricesMultiplayer = remote.gameBalancingUpgradesPricesMultiplayer;
  gameBalancingUpgradesTimeMultiplayer = remote.gameBalancingUpgradesTimeMultiplayer;
  percentShowRatePopup = remote.percentShowRatePopup;
  stepRate = remote.stepRate;
  levelAllowShowPopupRate = remote.levelAllowShowPopupRate;
  levelAds = remote.levelAds;
  dayToSendNotification = remote.dayToSendNotification;
  // An absent text of the document clears the window list (no window).
  dailyNotiValidTime = remote.dailyNotiValidTime.value_or("");
  quitGameNotiValidTime = remote.quitGameNotiValidTime.value_or("");
  delayTimeForShowInterstitial = remote.delayTimeForShowInterstitial;
}

std::string GameConfig::ConvertToJson() const {
  std::string json = ToRemote().ToJson();
  Log::Info("{}", json);
  return json;
}
