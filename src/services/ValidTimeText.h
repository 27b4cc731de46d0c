#pragma once
// Reads the reminder windows of the configuration: "HH:MM:SS-HH:MM:SS,..." (a remote document
// may set them, so the text comes from outside).
#include <optional>
#include <string>
#include <vector>

#include "services/ValidTime.h"

class ValidTimeText {
 public:
  // A time of day "HH:MM:SS", 00:00:00 to 24:00:00; nullopt for anything else.
  static std::optional<TimePicker> ParseTime(const std::string& text);
  // The windows in order; one that does not follow the format, or does not end after it starts,
  // is logged and left out.
  static std::vector<ValidTime> ParseWindows(const std::string& text);
};
