/*
 * Holds the one current clock, a SystemClock until SetInstance replaces it, and reads time and UTC
 * offset from the system.
 */
#include "platform/time/Clock.h"

#include <chrono>
#include <ctime>

namespace {
std::unique_ptr<Clock>& Current() {
  static std::unique_ptr<Clock> current = std::make_unique<SystemClock>();
  return current;
}
}  // namespace

Clock& Clock::Instance() { return *Current(); }

void Clock::SetInstance(std::unique_ptr<Clock> clock) {
  Current() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

DateTime SystemClock::UtcNow() const {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  // A tick is 100 ns, so each microsecond is 10 ticks.
  return {DateTime::UnixEpochTicks + sinceEpoch * 10};
}

double SystemClock::LocalOffsetSeconds() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The offset in force now, daylight saving included: UTC+2 gives 7200.
  return static_cast<double>(local.tm_gmtoff);
}
