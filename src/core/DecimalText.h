#pragma once
// Decimal texts of doubles, independent of the process locale.
#include <optional>
#include <string>
#include <string_view>

class DecimalText {
 public:
  // The general form of saved amounts: at most 15 significant digits, exponent form from 10^15
  // upward ("1234567.5", "1E+15", "1.5E+20"), always '.' as separator.
  static std::string ToGeneral(double value);
  // Reads the general form back (surrounding blanks and a leading '+' allowed); nullopt when the
  // text is not a number.
  static std::optional<double> Parse(std::string_view text);

  // Shown forms: the value reduced to 15 significant digits, then rounded to `decimals` places with
  // halves away from zero. Fixed: "-1234.50". Exponent: "1.50e+060" (one digit, at least three
  // exponent digits).
  static std::string ToFixed(double value, int decimals, char separator = '.');
  static std::string ToExponent(double value, int decimals, char separator = '.');
};
