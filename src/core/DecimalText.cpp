/*
 * Turns doubles into text and back without the C locale. ToGeneral and Parse rely on to_chars and
 * from_chars directly. ToFixed and ToExponent first take 15 significant digits from Significant,
 * then round that digit string in RoundTo and place the separator themselves, so the rounding
 * works on decimal digits and not on the binary value.
 */
#include "core/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int SignificantDigits = 15;

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// |value| as 15 significant digits and the power of ten of the first one.
void Significant(double value, std::string& digits, int& exponent) {
  // The first digit is followed by 14 more, so 1234.5 gives the digits 123450000000000 and the
  // exponent 3.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                              SignificantDigits - 1);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  auto e = text.find('e');
  digits.clear();
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
}

// Rounds the digit string to `keep` digits, halves away from zero; returns true when a carry added
// a digit in front.
bool RoundTo(std::string& digits, size_t keep) {
  if (keep >= digits.size()) {
    digits.append(keep - digits.size(), '0');
    return false;
  }
  // Only the first dropped digit decides. The carry then runs leftwards through nines: 999 kept to
  // two digits becomes 00, and the 1 put in front makes 100, one digit longer than asked.
  bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return false;
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}
}  // namespace

std::string DecimalText::ToGeneral(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  // Negative zero also ends here and loses its sign.
  if (value == 0) return "0";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, SignificantDigits);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::optional<double> DecimalText::Parse(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text == "Infinity") return HUGE_VAL;
  if (text == "-Infinity") return -HUGE_VAL;
  if (text == "NaN") return std::nan("");
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // from_chars takes no leading plus, so one was removed above and a second is refused. The
  // character check also keeps out the "inf" and "nan" spellings that from_chars would accept.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos || text.front() == '+')
    return std::nullopt;
  double value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Trailing characters, as in "1.5-2", and values outside the range of a double are refused.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string DecimalText::ToFixed(double value, int decimals, char separator) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  std::string digits;
  int exponent = 0;
  Significant(value, digits, exponent);
  // Digits before the point; leading zeros make room for values below 1.
  int point = exponent + 1;
  // For 0.05 the exponent is -2 and point is -1, so two zeros go in front: 005... with the point
  // after the first digit. One decimal then rounds to 01, shown as 0.1.
  if (point < 1) {
    digits.insert(0, static_cast<size_t>(1 - point), '0');
    point = 1;
  }
  // A carry adds a whole digit, so the point moves too: 9.99 with one decimal becomes 100 and
  // reads 10.0.
  if (RoundTo(digits, static_cast<size_t>(point + decimals))) ++point;
  std::string whole = digits.substr(0, static_cast<size_t>(point));
  std::string fraction = digits.substr(static_cast<size_t>(point));
  size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
  // A negative value rounded to zero is shown without its sign: -0.001 with two decimals gives
  // 0.00.
  bool isZero = digits.find_first_not_of('0') == std::string::npos;
  std::string text = (value < 0 && !isZero) ? "-" : "";
  text += whole;
  if (decimals > 0) text += separator + fraction;
  return text;
}

std::string DecimalText::ToExponent(double value, int decimals, char separator) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  std::string digits;
  int exponent = 0;
  if (value == 0) {
    digits = std::string(SignificantDigits, '0');
  } else {
    Significant(value, digits, exponent);
  }
  // A carry leaves one digit too many, always a trailing zero. 9.99 with one decimal becomes 100,
  // is cut to 10 and reads 1.0e+001.
  if (RoundTo(digits, static_cast<size_t>(decimals + 1))) {
    digits.pop_back();
    ++exponent;
  }
  std::string text = value < 0 ? "-" : "";
  text += digits[0];
  if (decimals > 0) text += separator + digits.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + power;
}
