/*
 * Splits the instant into civil fields and keeps the time.
 */
#include "services/TimePicker.h"

TimePicker::TimePicker(DateTime moment) {
  int year, month, day;
  moment.ToCivil(year, month, day, Hour, Minute, Second);
}
