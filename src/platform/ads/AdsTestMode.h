#pragma once
// What the built-in networks do, set by scripts ("dev ads ready|reward|skip|fail|none") and the
// developer panel. Normal: loads take their delay and fill rate, showings play the video.
#include <optional>
#include <string>

enum class AdsTestMode { Normal, Ready, Reward, Skip, Fail, None };

const char* ToString(AdsTestMode mode);
std::optional<AdsTestMode> ParseAdsTestMode(const std::string& text);
