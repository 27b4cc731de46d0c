/*
 * Opens the configured store address through the system, and logs a warning instead when the
 * address is empty.
 */
#include "ui/StoreListing.h"

#include "core/GameConfigManager.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"

bool StoreListing::Open() {
  const std::string& url = GameConfigManager::Current().storeListingUrl;
  if (url.empty()) {
    Log::Warning("StoreListing: no store listing address in the configuration");
    return false;
  }
  return UrlOpener::Open(url);
}
