#pragma once
// The wall clock, injectable: the system clock in play, a manual clock in tests and scripts.
#include <memory>

#include "platform/time/DateTime.h"

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime UtcNow() const = 0;
  // Seconds the local time is ahead of UTC (negative west of Greenwich).
  virtual double LocalOffsetSeconds() const = 0;

  static Clock& Instance();
  static void SetInstance(std::unique_ptr<Clock> clock);  // nullptr restores the system clock
};

class SystemClock : public Clock {
 public:
  DateTime UtcNow() const override;
  double LocalOffsetSeconds() const override;
};

// A clock that moves only when told to; headless runs and tests use it.
class ManualClock : public Clock {
 public:
  explicit ManualClock(DateTime start, double localOffsetSeconds = 0) : now(start), offset(localOffsetSeconds) {}
  DateTime UtcNow() const override { return now; }
  double LocalOffsetSeconds() const override { return offset; }
  void Set(DateTime instant) { now = instant; }
  void Advance(double seconds) { now = now.AddSeconds(seconds); }
  void SetLocalOffset(double seconds) { offset = seconds; }

 private:
  DateTime now;
  double offset;
};
