/*
 * Parses in layers: windows are split at commas, their ends at the dash, times at colons, and each
 * number is checked for range. A bad time travels up as nullopt, so one malformed window is
 * dropped while the others are still read.
 */
#include "services/ValidTimeText.h"

#include <charconv>

#include "platform/log/Log.h"

namespace {
// Keeps empty parts: "a,,b" gives three, and an empty text gives one empty part, which
// ParseWindows logs as a skipped window.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

std::optional<int> ParseNumber(const std::string& text, int most) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first non-digit, so the end check is what rejects "12x"; a single
  // digit such as "7" passes.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > most)
    return std::nullopt;
  return value;
}
}  // namespace

std::optional<TimePicker> ValidTimeText::ParseTime(const std::string& text) {
  std::vector<std::string> parts = Split(text, ':');
  if (parts.size() != 3) return std::nullopt;
  // Within a day: an hour past 24 would also overflow the window's seconds.
  auto hour = ParseNumber(parts[0], 24), minute = ParseNumber(parts[1], 59), second = ParseNumber(parts[2], 59);
  if (!hour || !minute || !second) return std::nullopt;
  if (*hour == 24 && (*minute != 0 || *second != 0)) return std::nullopt;
  return TimePicker(*hour, *minute, *second);
}

std::vector<ValidTime> ValidTimeText::ParseWindows(const std::string& text) {
  std::vector<ValidTime> windows;
  for (const std::string& window : Split(text, ',')) {
    std::vector<std::string> ends = Split(window, '-');
    std::optional<TimePicker> start, end;
    if (ends.size() == 2) {
      start = ParseTime(ends[0]);
      end = ParseTime(ends[1]);
    }
    // 22:00:00-24:00:00 passes (79200 to 86400 seconds), but 22:00:00-06:00:00 ends at 21600, so a
    // window across midnight is skipped.
    if (!start || !end || end->GetTotalSeconds() <= start->GetTotalSeconds()) {
      Log::Error("Notification window '{}' is not a valid HH:MM:SS-HH:MM:SS window; skipped", window);
      continue;
    }
    windows.push_back({*start, *end});
  }
  return windows;
}
