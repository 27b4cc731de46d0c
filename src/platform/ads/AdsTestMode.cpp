/*
 * Converts test modes to script words and back. Parsing compares exactly against ToString, so
 * "Ready" is not recognised, and a new mode needs both a case in the switch and a place in the
 * list.
 */
#include "platform/ads/AdsTestMode.h"

const char* ToString(AdsTestMode mode) {
  switch (mode) {
    case AdsTestMode::Normal: return "normal";
    case AdsTestMode::Ready: return "ready";
    case AdsTestMode::Reward: return "reward";
    case AdsTestMode::Skip: return "skip";
    case AdsTestMode::Fail: return "fail";
    case AdsTestMode::None: return "none";
  }
  return "normal";
}

std::optional<AdsTestMode> ParseAdsTestMode(const std::string& text) {
  for (AdsTestMode mode : {AdsTestMode::Normal, AdsTestMode::Ready, AdsTestMode::Reward, AdsTestMode::Skip,
                           AdsTestMode::Fail, AdsTestMode::None})
    if (text == ToString(mode)) return mode;
  return std::nullopt;
}
