#pragma once
// An instant as 100-nanosecond ticks since 0001-01-01 00:00:00, the form stored instants use.
#include <cstdint>
#include <string>

struct DateTime {
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
  // Ticks of 1970-01-01 00:00:00, the Unix epoch.
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  int64_t ticks = 0;

  static DateTime FromUnixSeconds(double seconds);
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
  static DateTime UtcNow();    // from the injectable Clock
  static DateTime LocalNow();  // UTC plus the clock's local offset

  double ToUnixSeconds() const;
  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  DateTime AddSeconds(double seconds) const;
  void ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
  int Hour() const;
  int Minute() const;
  DateTime Date() const { return {ticks - ticks % TicksPerDay}; }
  std::string ToIso8601() const;  // "2026-12-22T21:57:35"

  auto operator<=>(const DateTime&) const = default;
};
