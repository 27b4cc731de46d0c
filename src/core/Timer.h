#pragma once
// A countdown identified by a text key whose expiry is kept in the preferences store, so a Timer
// made with the same key after a restart continues it. Excute ticks every running timer once per
// frame. Time is the wall clock in UTC (Clock), counted in 100-nanosecond ticks.
//
// Stored form for key K (decimal texts): K = expiry ticks since 0001-01-01 plus bit 62 (a UTC
// instant), absent or "0" for none; K + "Timespan" = total length in ticks; K + "SubtractTime" =
// the part already elapsed when the length was last extended.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "platform/time/DateTime.h"

class Timer {
 public:
  using Duration = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
  static constexpr int64_t UtcKindBit = int64_t{1} << 62;

  // forceInit discards a stored countdown; otherwise a stored one makes the timer active and
  // registers it with Excute at once.
  Timer(std::string initkey, bool forceInit);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Starts a countdown unless one runs or is stored under the key; ignores lengths <= 0.
  void ScheduleTimer(Duration timeSpan);
  // Lengthens a running countdown by `second` seconds.
  void AddendTime(long second);
  // Zero when inactive; else the remainder within the countdown's length plus one second.
  Duration GetTimeLeft() const;
  // The elapsed fraction, 0..1.
  float GetPercentage() const;
  // Cancels the countdown and deletes its stored form (OnComplete is not notified).
  void Invalidate();
  // One tick: notifies OnUpdate while active, fires when expired.
  void LocalUpdate();

  const std::string& Key() const { return key; }
  bool IsActive() const { return isActive; }
  DateTime ExpiryTime() const { return expiryTime; }
  Duration SetTimeSpan() const { return setTimeSpan; }
  Duration SubtractTime() const { return subtractTime; }

  // The stored encoding of an instant, and its inverse (nullopt for a value that is no instant).
  static int64_t EncodeInstant(DateTime instant) { return instant.ticks | UtcKindBit; }
  static bool DecodeInstant(int64_t stored, DateTime& instant);

  std::vector<Callback<>> OnComplete{Callback<>()};
  std::vector<Callback<>> OnUpdate{Callback<>()};

 private:
  // r(now): expiry - (now + subtractTime), in ticks.
  int64_t Remaining() const;
  bool ReadTimestamp();
  void WriteTimestamp();
  void DeleteStored();
  void Register();
  void OnTimer();
  static void Notify(const std::vector<Callback<>>& handlers);

  std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // false once destroyed
  std::string key;
  DateTime expiryTime{};
  Duration setTimeSpan{0};
  bool isActive = false;
  Duration subtractTime{0};
};
