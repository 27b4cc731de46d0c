/*
 * Checks how player options reach the number formatter and how bad stored values are handled. The
 * fixture gives each test an empty in-memory store. One test switches notation through
 * PlayerOptions and reads the effect through StringExtension::ToCurrency; the other writes raw
 * values to the store, then calls Load to bring them in.
 */
#include "core/PlayerOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/prefs/MemoryPreferences.h"

namespace {

class PlayerOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::SetInstance(std::make_unique<MemoryPreferences>()); }
  // Notation is static state that outlives a test, so it goes back to Short here, before the store
  // is removed.
  void TearDown() override {
    StringExtension::SetNotation(StringExtension::Notation::Short);
    PlayerOptions::ReducedMotion(false);
    Preferences::SetInstance(nullptr);
  }
};

TEST_F(PlayerOptionsTest, EveryNotationShowsTheSameAmountsItsOwnWay) {
  struct Case {
    double value;
    const char* shortForm;
    const char* scientific;
    const char* engineering;
  };
  // 12345 is 12.345 thousand, shown as 12.35 with two decimals. At 999999 the short form keeps its
  // k and shows 1000.00, while the exponent forms move up to e6.
  const Case cases[] = {
      {9999, "9999", "9999", "9999"},  // small amounts are whole numbers in every notation
      {12345, "12.35k", "1.23e4", "12.35e3"},
      {999999, "1000.00k", "1.00e6", "1.00e6"},  // rounding reaches the next power
      {1.5e9, "1.50b", "1.50e9", "1.50e9"},
      {2.5e10, "25.00b", "2.50e10", "25.00e9"},
      {3e100, "3.00e+100", "3.00e100", "30.00e99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    PlayerOptions::NumberNotation(StringExtension::Notation::Short);
    EXPECT_EQ(StringExtension::ToCurrency(c.value), c.shortForm);
    PlayerOptions::NumberNotation(StringExtension::Notation::Scientific);
    EXPECT_EQ(StringExtension::ToCurrency(c.value), c.scientific);
    PlayerOptions::NumberNotation(StringExtension::Notation::Engineering);
    EXPECT_EQ(StringExtension::ToCurrency(c.value), c.engineering);
  }
  // For infinity only a non-empty text is required; its wording is left open.
  PlayerOptions::NumberNotation(StringExtension::Notation::Engineering);
  EXPECT_EQ(StringExtension::ToCurrency(std::numeric_limits<double>::infinity()).empty(), false);
}

TEST_F(PlayerOptionsTest, StoredOptionsOutOfRangeCountAsTheDefaults) {
  Preferences& store = Preferences::Instance();
  // Written straight to the store, since the volume setters would clamp. The -1 tells the two
  // rules apart: Load gives the default 1.0, where clamping would give 0.
  store.SetInt(PlayerOptions::NumberNotationKey, 7);
  store.SetFloat(PlayerOptions::MusicVolumeKey, 3.5f);
  store.SetFloat(PlayerOptions::EffectsVolumeKey, -1.0f);
  store.SetInt(PlayerOptions::ReducedMotionKey, 1);
  PlayerOptions::Load();
  EXPECT_EQ(PlayerOptions::NumberNotation(), StringExtension::Notation::Short);
  EXPECT_EQ(StringExtension::CurrentNotation(), StringExtension::Notation::Short);
  EXPECT_EQ(PlayerOptions::MusicVolume(), 1.0f);
  EXPECT_EQ(PlayerOptions::EffectsVolume(), 1.0f);
  EXPECT_TRUE(PlayerOptions::ReducedMotion());

  // A volume set outside 0..1 is stored clamped.
  PlayerOptions::MusicVolume(1.7f);
  PlayerOptions::EffectsVolume(0.25f);
  EXPECT_EQ(PlayerOptions::MusicVolume(), 1.0f);
  EXPECT_EQ(PlayerOptions::EffectsVolume(), 0.25f);
}

}  // namespace
