#pragma once
#include "services/TimePicker.h"

// One allowed window of the day.
struct ValidTime {
  TimePicker startTime;
  TimePicker endTime;
};
