/*
 * Keeps one replaceable network per role in a function-local static and builds the default on
 * first use, so an installed network prevents the default from being made.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/ads/BuiltInAdNetwork.h"

namespace {
std::unique_ptr<RewardedVideoNetwork>& PrimarySlot() {
  static std::unique_ptr<RewardedVideoNetwork> network;
  return network;
}
std::unique_ptr<RewardedVideoNetwork>& SecondarySlot() {
  static std::unique_ptr<RewardedVideoNetwork> network;
  return network;
}
}  // namespace

RewardedVideoNetwork& AdNetworks::Primary() {
  auto& slot = PrimarySlot();
  if (!slot) {
    BuiltInAdSettings settings;
    settings.name = "Oxygrove Ads";
    slot = std::make_unique<BuiltInAdNetwork>(settings);
  }
  return *slot;
}

RewardedVideoNetwork& AdNetworks::Secondary() {
  auto& slot = SecondarySlot();
  if (!slot) {
    BuiltInAdSettings settings;
    settings.name = "Oxygrove Partner Ads";
    settings.loadDelaySeconds = 2;
    // With autoLoad the network retries after an unfilled load and loads again after a showing.
    settings.autoLoad = true;
    slot = std::make_unique<BuiltInAdNetwork>(settings);
  }
  return *slot;
}

// The previous network is destroyed here, so references obtained from Primary() must not be kept
// across this call.
void AdNetworks::SetPrimary(std::unique_ptr<RewardedVideoNetwork> network) { PrimarySlot() = std::move(network); }

void AdNetworks::SetSecondary(std::unique_ptr<RewardedVideoNetwork> network) { SecondarySlot() = std::move(network); }

void AdNetworks::Reset() {
  PrimarySlot().reset();
  SecondarySlot().reset();
}
