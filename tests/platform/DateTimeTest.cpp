/*
 * Checks DateTime against known tick counts in both directions, and checks that UtcNow and
 * LocalNow follow the Clock that is installed.
 */
#include <gtest/gtest.h>

#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"

TEST(DateTimeTest, CivilDatesMatchKnownTicks) {
  struct Case {
    int year, month, day, hour, minute;
    int64_t ticks;
  };
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0},
      {1970, 1, 1, 0, 0, DateTime::UnixEpochTicks},
      {2000, 1, 1, 0, 0, 630'822'816'000'000'000},
      {2024, 2, 29, 12, 30, 638'448'066'000'000'000},
  };
  for (const Case& c : cases) {
    DateTime instant = DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute);
    EXPECT_EQ(instant.ticks, c.ticks) << c.year;
    int y, mo, d, h, mi, s;
    instant.ToCivil(y, mo, d, h, mi, s);
    EXPECT_EQ(std::tie(y, mo, d, h, mi), std::tie(c.year, c.month, c.day, c.hour, c.minute));
  }
}

TEST(DateTimeTest, ManualClockDrivesNowAndLocalOffset) {
  // Starts at 21:00:00 UTC with a local offset of 3600 seconds; 90 seconds later UTC reads
  // 21:01:30 and local time 22:01:30.
  auto clock = std::make_unique<ManualClock>(DateTime::FromCivil(2026, 12, 22, 21, 0), 3600);
  ManualClock* manual = clock.get();
  Clock::SetInstance(std::move(clock));
  manual->Advance(90);
  EXPECT_EQ(DateTime::UtcNow().ToIso8601(), "2026-12-22T21:01:30");
  EXPECT_EQ(DateTime::LocalNow().ToIso8601(), "2026-12-22T22:01:30");
  // The instance is shared by the whole process, so the manual clock must not outlast this test.
  Clock::SetInstance(nullptr);
}
