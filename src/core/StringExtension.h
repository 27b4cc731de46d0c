#pragma once
// The shown forms of amounts and durations.
#include <array>
#include <string>

class StringExtension {
 public:
  // Suffix by the number of times the value was divided by 1000.
  static constexpr std::array<const char*, 19> formatting = {"",  "k", "m", "b", "t", "q", "Q", "u", "U", "p",
                                                             "P", "s", "S", "r", "R", "c", "C", "x", "X"};

  // How amounts from 10000 on are shown: the short form with suffixes, scientific ("1.23e6") or
  // engineering (an exponent that is a multiple of three, "12.35e3").
  enum class Notation { Short = 0, Scientific = 1, Engineering = 2 };
  static void SetNotation(Notation value) { notation = value; }
  static Notation CurrentNotation() { return notation; }

  // Below 10000 the whole number ("9999"); then, in the short form, two decimals and a suffix
  // ("12.35k", "1000.00k", "1.00m"); from 10^57 the exponent form ("1.00e+057"). The other
  // notations: see Notation.
  static std::string ToCurrency(double value);
  // "01:02:03:04" (days), "01:02:03", "01:00", or "05 secs".
  static std::string TimeToString(double value);

  // The separator of shown decimals: the process locale's.
  static char DecimalSeparator();

 private:
  static std::string ToExponentForm(double value, int step, char separator);
  static inline Notation notation = Notation::Short;
};
