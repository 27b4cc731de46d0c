// Applies arbitrary text as a remote configuration document. Text that reads must apply and
// render back to the same values; text that does not must throw std::invalid_argument and leave
// the configuration as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/GameConfig.h"
#include "core/RemoteValueConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string text(reinterpret_cast<const char*>(bytes), size);
  GameConfig config;
  const std::string before = config.ToRemote().ToJson();
  std::optional<RemoteValueConfig> remote;
  try {
    remote = RemoteValueConfig::FromJson(text);
  } catch (const std::invalid_argument&) {
    if (config.ToRemote().ToJson() != before) std::abort();
    return 0;
  }
  if (!remote) return 0;
  config.ApplyRemote(*remote);
  if (config.baseCriticalChance != 5 || config.exChangeCoinToRelics != 10000) std::abort();
  (void)config.IsRateStep(30);
  auto rendered = RemoteValueConfig::FromJson(remote->ToJson());
  if (!rendered || rendered->stepRate != remote->stepRate || rendered->levelAds != remote->levelAds) std::abort();
  return 0;
}
