/*
 * Turns the remote override text into a record and back, and judges whether the record's values
 * can be applied. FromJson parses the text and lays its members over a starting record, checking
 * only shape and types. Values are judged separately by Refusal, which FromJson does not call, so
 * a caller has to ask it before applying a record. ToJson writes the same member names that
 * ReadOverridable reads.
 */
#include "core/RemoteValueConfig.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/resources/JsonDepth.h"

std::optional<RemoteValueConfig> RemoteValueConfig::FromJson(const std::string& text) {
  // Starting from a blank record leaves missing multipliers at 0, which Refusal then reports as
  // not positive.
  return FromJson(text, RemoteValueConfig{});
}

std::optional<RemoteValueConfig> RemoteValueConfig::FromJson(const std::string& text,
                                                             const RemoteValueConfig& current) {
  if (text.empty()) return std::nullopt;
  // Depth is measured on the raw text, so a document nested too deeply is refused before a tree is
  // built for it.
  if (!JsonDepth::WithinLimit(text)) throw std::invalid_argument("the remote configuration nests too deeply");
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    // The parser's own exceptions are passed on as std::invalid_argument, so callers have one type
    // to catch for bad text.
    throw std::invalid_argument(error.what());
  }
  if (document.is_null()) return std::nullopt;
  if (!document.is_object()) throw std::invalid_argument("the remote configuration is not a JSON object");
  // Work goes on in a copy: when a wrongly typed member throws halfway, `current` is untouched.
  // With stepRate 3 and levelAds 7 in `current`, {"stepRate":5} gives 5 and 7.
  RemoteValueConfig config = current;
  ReadOverridable(document, config);
  return config;
}

std::string RemoteValueConfig::Refusal() const {
  const std::pair<const char*, double> multipliers[] = {
      {"gameBalancingUpgradesPricesMultiplayerForBoard", gameBalancingUpgradesPricesMultiplayerForBoard},
      {"gameBalancingUpgradesPricesMultiplayer", gameBalancingUpgradesPricesMultiplayer},
      {"gameBalancingUpgradesTimeMultiplayer", gameBalancingUpgradesTimeMultiplayer},
  };
  // The first failing field ends the check, so one name is reported even when several are wrong.
  // NaN needs the isfinite test, since NaN <= 0 is false.
  for (const auto& [name, value] : multipliers)
    if (!std::isfinite(value) || value <= 0) return std::string(name) + " is not a positive number";
  const std::pair<const char*, int32_t> counts[] = {
      {"percentShowRatePopup", percentShowRatePopup},
      {"stepRate", stepRate},
      {"levelAllowShowPopupRate", levelAllowShowPopupRate},
      {"levelAds", levelAds},
      {"dayToSendNotification", dayToSendNotification},
      {"delayTimeForShowInterstitial", delayTimeForShowInterstitial},
  };
  // Unlike the multipliers, a count of 0 is accepted.
  for (const auto& [name, value] : counts)
    if (value < 0) return std::string(name) + " is negative";
  return "";
}

std::string RemoteValueConfig::ToJson() const {
  auto text = [](const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  };
  // ordered_json keeps members in the order they are assigned below; plain json would sort them by
  // name.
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
  // Indent -1 prints on one line. With `replace`, bytes that are not UTF-8 become the replacement
  // character, where the default handler would throw.
  return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
