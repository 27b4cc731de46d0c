/*
 * Runs a countdown that survives restarts by mirroring its expiry, length and elapsed part in the
 * preferences. The constructor restores a stored countdown, and ScheduleTimer starts and stores a
 * new one. Once registered, the timer is driven through LocalUpdate, which notifies the update
 * handlers and, past the expiry, clears the stored form before announcing completion. Handlers may
 * destroy the timer, so the code after each notification is arranged to cope with that.
 */
#include "core/Timer.h"

#include <algorithm>
#include <charconv>

#include "core/Excute.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/Clock.h"

namespace {
// 9999-12-31 23:59:59.9999999, the last representable instant.
constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
// The top two bits. MaxTicks is below 2^62, so the tick count never reaches into them.
constexpr int64_t KindMask = int64_t{3} << 62;

// Accepts only a text that is a number from end to end: "12x" stops early and fails, as does a
// number too large for 64 bits.
bool ParseTicks(const std::string& text, int64_t& value) {
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

int64_t NowTicks() { return Clock::Instance().UtcNow().ticks; }
}  // namespace

Timer::Timer(std::string initkey, bool forceInit) : key(std::move(initkey)) {
  if (forceInit) {
    DeleteStored();
    Preferences::Instance().Flush(Preferences::Durability::Full);
    return;
  }
  if (ReadTimestamp()) {
    isActive = true;
    Register();
  }
}

Timer::~Timer() {
  *alive = false;
  // Register handed out a bare `this`, so the ticker has to drop it before the object is gone.
  if (Excute* ticker = Excute::Instance()) ticker->Forget(this);
}

bool Timer::DecodeInstant(int64_t stored, DateTime& instant) {
  // Clearing the sign bit as well means the result cannot be negative, so only the upper bound
  // needs a check.
  int64_t ticks = stored & ~KindMask;
  if (ticks > MaxTicks) return false;
  instant.ticks = ticks;
  return true;
}

bool Timer::ReadTimestamp() {
  auto& prefs = Preferences::Instance();
  int64_t stored = 0, span = 0, subtract = 0;
  if (!ParseTicks(prefs.GetString(key, "0"), stored)) {
    Log::Error("Timer {}: the stored expiry is not a decimal integer; the countdown is dropped", key);
    DeleteStored();
    return false;
  }
  if (stored == 0) return false;
  DateTime expiry;
  // A missing length reads as 0 and is refused below, since AddendTime takes a remainder by it; a
  // missing elapsed part is a valid 0.
  bool readable = DecodeInstant(stored, expiry) && ParseTicks(prefs.GetString(key + "Timespan", "0"), span) &&
                  ParseTicks(prefs.GetString(key + "SubtractTime", "0"), subtract);
  // Lengths beyond the calendar come only from a damaged save, and would overflow the arithmetic.
  if (!readable || span <= 0 || span > MaxTicks || subtract < 0 || subtract > MaxTicks) {
    Log::Error("Timer {}: the stored countdown cannot be read; it is dropped", key);
    DeleteStored();
    return false;
  }
  // Members change only after every check has passed, so a refused countdown leaves the timer as
  // constructed.
  expiryTime = expiry;
  setTimeSpan = Duration(span);
  subtractTime = Duration(subtract);
  return true;
}

void Timer::WriteTimestamp() {
  auto& prefs = Preferences::Instance();
  prefs.SetString(key + "Timespan", std::to_string(setTimeSpan.count()));
  prefs.SetString(key, std::to_string(EncodeInstant(expiryTime)));
  prefs.SetString(key + "SubtractTime", std::to_string(subtractTime.count()));
  prefs.Flush(Preferences::Durability::Full);
}

void Timer::DeleteStored() {
  auto& prefs = Preferences::Instance();
  prefs.DeleteKey(key + "Timespan");
  prefs.DeleteKey(key);
  prefs.DeleteKey(key + "SubtractTime");
}

void Timer::Register() {
  if (Excute* ticker = Excute::Instance()) {
    ticker->AddExcuteTimerItem(this);
  } else {
    Log::Error("Timer {}: no Excute to tick it", key);
  }
}

void Timer::ScheduleTimer(Duration timeSpan) {
  if (isActive || timeSpan.count() <= 0) return;
  setTimeSpan = timeSpan;
  int64_t stored = 0;
  bool hasStored = ParseTicks(Preferences::Instance().GetString(key, "0"), stored) && stored != 0;
  if (!hasStored) {
    expiryTime = DateTime{NowTicks() + timeSpan.count()};
    isActive = true;
    WriteTimestamp();
  }
  Register();
}

void Timer::AddendTime(long second) {
  if (!isActive) return;
  int64_t old = setTimeSpan.count();
  // Must be read before the three assignments below, which change what Remaining returns.
  int64_t rem = Remaining() % old;
  subtractTime = Duration(old - rem);
  setTimeSpan = Duration(old + int64_t{static_cast<int32_t>(second)} * DateTime::TicksPerSecond);
  // With 100 s in length, 40 s left and 30 s added, the elapsed part is 60 s, the length 130 s and
  // the expiry now + 130 s, so Remaining gives 130 - 60 = 70 s.
  expiryTime = DateTime{NowTicks() + setTimeSpan.count()};
  WriteTimestamp();
}

int64_t Timer::Remaining() const { return expiryTime.ticks - (NowTicks() + subtractTime.count()); }

Timer::Duration Timer::GetTimeLeft() const {
  if (!isActive || setTimeSpan.count() <= 0) return Duration(0);
  return Duration(Remaining() % setTimeSpan.count() + DateTime::TicksPerSecond);
}

float Timer::GetPercentage() const {
  if (setTimeSpan.count() <= 0) return 1.0f;
  double f = static_cast<double>(Remaining() % setTimeSpan.count()) / static_cast<double>(setTimeSpan.count());
  // With 15 s left of 60 the result is 0.75; past the expiry the remainder turns negative and the
  // clamp holds the result at 1.
  return std::clamp(1.0f - static_cast<float>(f), 0.0f, 1.0f);
}

void Timer::Invalidate() {
  DeleteStored();
  isActive = false;
  if (Excute* ticker = Excute::Instance()) ticker->RemoveExcuteTimerItem(this);
  Preferences::Instance().Flush(Preferences::Durability::Full);
}

void Timer::LocalUpdate() {
  if (!isActive) return;
  // This local copy keeps the flag readable even if a handler destroys the timer and its member
  // with it.
  std::shared_ptr<bool> stillAlive = alive;
  Notify(OnUpdate);
  // An OnUpdate handler may have invalidated, or even destroyed, the timer.
  if (!*stillAlive) return;
  if (isActive && NowTicks() + subtractTime.count() > expiryTime.ticks) OnTimer();
}

void Timer::OnTimer() {
  // Clearing first lets a completion handler call ScheduleTimer again: it finds the timer inactive
  // and nothing stored.
  Invalidate();
  Notify(OnComplete);  // last use of this timer: a handler may destroy it
}

void Timer::Notify(const std::vector<Callback<>>& handlers) {
  // Iterates over a copy because a handler may alter the list or destroy the timer that owns it.
  std::vector<Callback<>> copy = handlers;
  for (const auto& handler : copy) handler();
}
