/*
 * Turns amounts and durations into display text. ToCurrency settles NaN and small values first,
 * then follows the static notation, so a change of notation applies to every later call. Both
 * exponent notations share ToExponentForm, while the short form divides by 1000 until a suffix
 * fits.
 */
#include "core/StringExtension.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/DecimalText.h"

char StringExtension::DecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  return conventions && conventions->decimal_point && conventions->decimal_point[0] ? conventions->decimal_point[0]
                                                                                    : '.';
}

std::string StringExtension::ToCurrency(double value) {
  char separator = DecimalSeparator();
  if (std::isnan(value)) return "NaN";
  // Negative amounts of any size leave here too, as whole numbers, so the code below sees only
  // 10000 and up.
  if (value < 10000) return DecimalText::ToFixed(value, 0, separator);
  // Infinity is kept out because its logarithm cannot be cast to an int; it runs through the
  // suffixes below to the exponent form instead.
  if (notation == Notation::Scientific && std::isfinite(value)) return ToExponentForm(value, 1, separator);
  if (notation == Notation::Engineering && std::isfinite(value)) return ToExponentForm(value, 3, separator);
  double a = value;
  size_t i = 0;
  // 12345 becomes 12.345 after one step and takes "k"; the check on `i` comes before any use as an
  // index.
  while (a >= 1000) {
    a /= 1000;
    ++i;
    if (i == formatting.size()) return DecimalText::ToExponent(value, 2, separator);
  }
  return DecimalText::ToFixed(a, 2, separator) + formatting[i];
}

// The mantissa with two decimals and an exponent that is a multiple of `step`: "1.23e6", "12.35e3".
std::string StringExtension::ToExponentForm(double value, int step, char separator) {
  int exponent = static_cast<int>(std::floor(std::log10(value)));
  // Lowers the exponent to a multiple of `step`: 12345 has exponent 4, which step 3 turns into 3,
  // leaving the mantissa 12.345.
  exponent -= ((exponent % step) + step) % step;
  double mantissa = value / std::pow(10.0, exponent);
  // Rounding to two decimals may reach the next power: 9.999e5 shows as 1.00e6.
  if (std::round(mantissa * 100) / 100 >= std::pow(10.0, step)) {
    exponent += step;
    mantissa = value / std::pow(10.0, exponent);
  }
  return DecimalText::ToFixed(mantissa, 2, separator) + "e" + std::to_string(exponent);
}

std::string StringExtension::TimeToString(double value) {
  // Beyond about 29 000 years a duration no longer fits; such values show the largest one.
  constexpr double LimitMilliseconds = 9.2e14;
  // Rounding to milliseconds first keeps a value just under a second whole: 59.9996 becomes 60000
  // ms and shows "01:00".
  double milliseconds = std::isnan(value) ? 0 : std::round(value * 1000.0);
  if (milliseconds > LimitMilliseconds) milliseconds = LimitMilliseconds;
  if (milliseconds < -LimitMilliseconds) milliseconds = -LimitMilliseconds;
  int64_t total = static_cast<int64_t>(milliseconds) / 1000;  // whole seconds, towards zero
  int64_t days = total / 86400;
  // 93784 seconds give 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds.
  int hours = static_cast<int>(total / 3600 % 24);
  int minutes = static_cast<int>(total / 60 % 60);
  int seconds = static_cast<int>(total % 60);
  auto two = [](int64_t n) {
    char text[32];
    std::snprintf(text, sizeof text, n < 0 ? "-%02lld" : "%02lld", static_cast<long long>(n < 0 ? -n : n));
    return std::string(text);
  };
  if (days != 0) return two(days) + ":" + two(hours) + ":" + two(minutes) + ":" + two(seconds);
  if (hours != 0) return two(hours) + ":" + two(minutes) + ":" + two(seconds);
  if (minutes != 0) return two(minutes) + ":" + two(seconds);
  return two(seconds) + " secs";
}
