#pragma once
// A local time of day.
#include "platform/time/DateTime.h"

struct TimePicker {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  TimePicker() = default;
  TimePicker(int hour, int minute, int second) : Hour(hour), Minute(minute), Second(second) {}
  // The time of day of a (local) instant.
  explicit TimePicker(DateTime moment);

  int GetTotalSeconds() const { return Hour * 3600 + Minute * 60 + Second; }
};
