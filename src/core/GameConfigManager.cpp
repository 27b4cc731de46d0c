/*
 * Keeps the live balancing record and merges remote documents into it. An override passes through
 * parsing over the current values, then a check of the merged result, and only then reaches the
 * record.
 */
#include "core/GameConfigManager.h"

#include "core/RemoteValueConfig.h"
#include "platform/log/Log.h"

const ::GameConfig& GameConfigManager::Current() {
  // Built once, at the first call, from the in-class defaults; the asset is not read for it.
  static const ::GameConfig defaults;
  return Instance ? Instance->gameconfig : defaults;
}

// Replaces the whole record, so overrides applied earlier are lost and must be applied again after
// it.
void GameConfigManager::Load() { gameconfig = ::GameConfig::Load(); }

void GameConfigManager::ApplyDataFromRemoteConfig(const std::string& remoteString) {
  // A document may carry only some members: the others keep their current values.
  auto remote = RemoteValueConfig::FromJson(remoteString, gameconfig.ToRemote());
  if (!remote) return;
  // One bad value discards the good ones beside it: levelAds 6 sent with a multiplier of 0 leaves
  // levelAds as it was.
  if (const std::string refusal = remote->Refusal(); !refusal.empty()) {
    Log::Error("Remote configuration refused as a whole: {}", refusal);
    return;
  }
  gameconfig.ApplyRemote(*remote);
  const auto& c = gameconfig;
  Log::Info(
      "ApplyDataFromRemoteConfig\n"
      "gameBalancingUpgradesPricesMultiplayerForBoard {}\n"
      "gameBalancingUpgradesPricesMultiplayer {}\n"
      "gameBalancingUpgradesTimeMultiplayer {}\n"
      "percentShowRatePopup {}\n"
      "stepRate {}\n"
      "levelAllowShowPopupRate {}\n"
      "levelAds {}\n"
      "dayToSendNotification {}\n"
      "dailyNotiValidTime {}\n"
      "quitGameNotiValidTime {}\n"
      "delayTimeForShowInterstitial {}",
      c.gameBalancingUpgradesPricesMultiplayerForBoard, c.gameBalancingUpgradesPricesMultiplayer,
      c.gameBalancingUpgradesTimeMultiplayer, c.percentShowRatePopup, c.stepRate, c.levelAllowShowPopupRate, c.levelAds,
      c.dayToSendNotification, c.dailyNotiValidTime, c.quitGameNotiValidTime, c.delayTimeForShowInterstitial);
}
