/*
 * Each test walks a table of inputs and exact expected texts, so a changed rounding step, suffix
 * limit or separator shows up as the row that no longer matches. The currency and time tables go
 * one way, from value to text. The decimal table goes both ways, because a number written as text
 * also has to be readable again. The tests share no state and can run in any order.
 */
#include "core/StringExtension.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/DecimalText.h"

TEST(StringExtensionTest, ToCurrency) {
  struct Case {
    double value;
    const char* text;
  };
  // The suffix is chosen before rounding, so 9999.5 is still below 10000 and becomes "10000", not
  // "10.00k", and 999999 stays in thousands as "1000.00k". Above the last suffix the text turns to
  // an exponent of at least three digits. The last row shows that a large negative amount gets no
  // suffix.
  const Case cases[] = {
      {0, "0"},
      {5, "5"},
      {-5, "-5"},
      {9999.4, "9999"},
      {9999.5, "10000"},
      {9999.99, "10000"},
      {0.5, "1"},  // halves away from zero
      {-0.5, "-1"},
      {2.5, "3"},
      {10000, "10.00k"},
      {12345, "12.35k"},
      {12344.999999999999, "12.35k"},  // reduced to 15 digits first
      {999999, "1000.00k"},
      {1000000, "1.00m"},
      {2.5e9, "2.50b"},
      {1e12, "1.00t"},
      {1e54, "1.00X"},
      {999.999e54, "1000.00X"},
      {1e57, "1.00e+057"},
      {1.5e60, "1.50e+060"},
      {1.2345e100, "1.23e+100"},
      {-123456789, "-123456789"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtension::ToCurrency(c.value), c.text) << c.value;
}

TEST(StringExtensionTest, ToCurrencyOfNonFiniteValuesDoesNotLoopOrCrash) {
  EXPECT_EQ(StringExtension::ToCurrency(HUGE_VAL), "Infinity");
  EXPECT_EQ(StringExtension::ToCurrency(-HUGE_VAL), "-Infinity");
  EXPECT_EQ(StringExtension::ToCurrency(std::nan("")), "NaN");
}

TEST(StringExtensionTest, TimeToString) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Only the fields that are needed appear, and whole seconds are cut, not rounded: 61.7 gives
  // "01:01". 90061 is 86400 + 3600 + 60 + 1, one of each unit.
  const Case cases[] = {
      {0, "00 secs"},         {5, "05 secs"},
      {59.4, "59 secs"},      {59.9996, "01:00"},  // rounded to the millisecond first
      {60, "01:00"},          {61.7, "01:01"},
      {3599, "59:59"},        {3600, "01:00:00"},
      {86399, "23:59:59"},    {86400, "01:00:00:00"},
      {90061, "01:01:01:01"}, {100 * 86400.0, "100:00:00:00"},
      {-5, "-05 secs"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtension::TimeToString(c.seconds), c.text) << c.seconds;
}

TEST(StringExtensionTest, TimeToStringOfHugeOrNaNValuesDoesNotCrash) {
  EXPECT_FALSE(StringExtension::TimeToString(1e300).empty());
  EXPECT_EQ(StringExtension::TimeToString(std::nan("")), "00 secs");
}

TEST(DecimalTextTest, GeneralFormRoundTrips) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {1234567.5, "1234567.5"},
      {0.1, "0.1"},
      {-42.25, "-42.25"},
      {999999999999999, "999999999999999"},
      {1e15, "1E+15"},
      {1.5e20, "1.5E+20"},
      {1.0 / 3.0, "0.333333333333333"},
      {0.00001, "1E-05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalText::ToGeneral(c.value), c.text);
    auto back = DecimalText::Parse(c.text);
    ASSERT_TRUE(back) << c.text;
    // The comparison is with the text's own value, not c.value: 1/3 is written with 15 digits and
    // comes back slightly smaller than it was.
    EXPECT_DOUBLE_EQ(*back, std::stod(c.text));
  }
}

TEST(DecimalTextTest, ParseRefusesWhatIsNotANumber) {
  // The whole text must be a decimal number, so hex, "inf" and "nan", which strtod would take, are
  // refused. Outer spaces and one leading plus are accepted below.
  for (const char* text : {"", " ", "abc", "1,5", "12a", "0x10", "1e", "--1", "++1", "inf", "nan"})
    EXPECT_FALSE(DecimalText::Parse(text)) << text;
  EXPECT_EQ(*DecimalText::Parse(" 12 "), 12);
  EXPECT_EQ(*DecimalText::Parse("+3.5"), 3.5);
  EXPECT_EQ(*DecimalText::Parse("1E+15"), 1e15);
}
