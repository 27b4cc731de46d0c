/*
 * Converts between ticks, Unix seconds and calendar fields, with days since 1970-01-01 as the
 * middle step. The calendar helpers count years from March, which puts the leap day last. A
 * DateTime stores no time zone: LocalNow shifts the ticks themselves, so its calendar fields read
 * as local time.
 */
#include "platform/time/DateTime.h"

#include <cmath>

#include "platform/time/Clock.h"
#include "spdlog/fmt/fmt.h"

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  // Division truncates towards zero; taking off 399 first rounds down instead, so year -1 falls in
  // era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // 2024-02-29 counts as year 2023, month 11 from March: 337 + 29 - 1 = day 365, the last one.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Undoes DaysFromCivil. Day 0 gives era 4, yoe 369, doy 306 and mp 10, which is 1970-01-01.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

}  // namespace

DateTime DateTime::FromUnixSeconds(double seconds) {
  return {UnixEpochTicks + static_cast<int64_t>(std::llround(seconds * TicksPerSecond))};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, double second) {
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Hour and minute are summed without a range check, so hour 24 gives midnight of the next day.
  const int64_t wholeSeconds = days * 86'400 + hour * 3'600 + minute * 60;
  return {UnixEpochTicks + wholeSeconds * TicksPerSecond + static_cast<int64_t>(std::llround(second * TicksPerSecond))};
}

DateTime DateTime::UtcNow() { return Clock::Instance().UtcNow(); }

DateTime DateTime::LocalNow() {
  Clock& clock = Clock::Instance();
  return clock.UtcNow().AddSeconds(clock.LocalOffsetSeconds());
}

double DateTime::ToUnixSeconds() const { return static_cast<double>(ticks - UnixEpochTicks) / TicksPerSecond; }

DateTime DateTime::AddSeconds(double seconds) const {
  return {ticks + static_cast<int64_t>(std::llround(seconds * TicksPerSecond))};
}

void DateTime::ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
  const int64_t sinceEpoch = ticks - UnixEpochTicks;
  int64_t days = sinceEpoch / TicksPerDay;
  int64_t rest = sinceEpoch % TicksPerDay;
  // Before 1970 the remainder is negative. One second before the epoch becomes day -1 with 86,399
  // seconds of that day gone.
  if (rest < 0) {
    rest += TicksPerDay;
    --days;
  }
  CivilFromDays(days, year, month, day);
  const int64_t secondsOfDay = rest / TicksPerSecond;
  hour = static_cast<int>(secondsOfDay / 3'600);
  minute = static_cast<int>(secondsOfDay / 60 % 60);
  second = static_cast<int>(secondsOfDay % 60);
}

// Tick 0 is a midnight, so for ticks from 0 up the remainder is the time of day.
int DateTime::Hour() const { return static_cast<int>(ticks % TicksPerDay / (3'600 * TicksPerSecond)); }

int DateTime::Minute() const { return static_cast<int>(ticks % (3'600 * TicksPerSecond) / (60 * TicksPerSecond)); }

std::string DateTime::ToIso8601() const {
  int year, month, day, hour, minute, second;
  ToCivil(year, month, day, hour, minute, second);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}
