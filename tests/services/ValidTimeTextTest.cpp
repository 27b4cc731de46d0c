/*
 * Checks that malformed or out-of-range clock text is refused rather than wrapped or clamped, both
 * for a single time and inside a comma-separated list of windows.
 */
#include "services/ValidTimeText.h"

#include <gtest/gtest.h>

namespace {

TEST(ValidTimeTextTest, OnlyTimesOfTheDayRead) {
  struct Case {
    const char* text;
    int seconds;  // -1: does not read
  };
  const Case cases[] = {
      {"11:00:00", 39600}, {"00:00:00", 0},  {"24:00:00", 86400},      {"24:00:01", -1}, {"25:00:00", -1},
      {"12:60:00", -1},    {"12:00:60", -1}, {"2147483647:00:00", -1}, {"-1:00:00", -1}, {"12:00", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto time = ValidTimeText::ParseTime(c.text);
    EXPECT_EQ(time ? time->GetTotalSeconds() : -1, c.seconds);
  }
}

TEST(ValidTimeTextTest, BrokenWindowsAreLeftOutAndTheRestKept) {
  auto windows =
      ValidTimeText::ParseWindows("07:00:00-09:00:00,999999:00:00-23:00:00,13:00:00-12:00:00,21:00:00-24:00:00");
  // The second window's hours are out of range and the third ends before it starts, so the first
  // and last remain, in order.
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0].startTime.GetTotalSeconds(), 7 * 3600);
  EXPECT_EQ(windows[1].endTime.GetTotalSeconds(), 24 * 3600);
}

}  // namespace
