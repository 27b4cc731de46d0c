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
  // True for a clock that moves only when told (simulated time): what waits on the wall clock
  // then waits on it too, so a run repeats frame for frame.
  virtual bool Simulated() const { return false; }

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
  bool Simulated() const override { return true; }
  void Set(DateTime instant) { now = instant; }
  void Advance(double seconds) { now = now.AddSeconds(seconds); }
  void SetLocalOffset(double seconds) { offset = seconds; }

 private:
  DateTime now;
  double offset;
};
