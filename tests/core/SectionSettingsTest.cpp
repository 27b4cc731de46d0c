/*
 * Checks that SectionSettings keeps its values in Preferences under fixed keys and in fixed forms.
 * Tests either write the store directly and read through the getters, or call the setters and
 * inspect the raw entries. Switches are stored as 0 or 1, choices as integers and balances as
 * text.
 */
#include "core/SectionSettings.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/prefs/MemoryPreferences.h"

namespace {
class SectionSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::SetInstance(std::make_unique<MemoryPreferences>()); }
};
}  // namespace

TEST_F(SectionSettingsTest, BooleanPreferencesAreTrueOnlyForOne) {
  struct Case {
    const char* name;
    bool stored;
    int value;
    bool expected;
  };
  // An absent key counts as true, but a stored value must be exactly 1, so 2 and -1 read as false.
  const Case cases[] = {{"absent", false, 0, true},
                        {"one", true, 1, true},
                        {"zero", true, 0, false},
                        {"two", true, 2, false},
                        {"minus one", true, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the values of the case before, so that each case sees just its own.
    Preferences::Instance().DeleteAll();
    if (c.stored) {
      for (const char* key : {"SoundEnable", "MusicEnable", "VibrationEnable", "TermOfServiceShowKey"})
        Preferences::Instance().SetInt(key, c.value);
    }
    EXPECT_EQ(SectionSettings::SoundEnable(), c.expected);
    EXPECT_EQ(SectionSettings::MusicEnable(), c.expected);
    EXPECT_EQ(SectionSettings::VibrationsEnable(), c.expected);
    EXPECT_EQ(SectionSettings::TermOfServiceShow(), c.expected);
  }
}

TEST_F(SectionSettingsTest, SettersWriteTheTableForms) {
  SectionSettings::SoundEnable(false);
  SectionSettings::MusicEnable(true);
  SectionSettings::ThemeModeSetting(1);
  SectionSettings::CurrentTheme(3);
  SectionSettings::TreeUpgradeType(1);
  auto& prefs = Preferences::Instance();
  // The fallback -1 differs from every value set above, so a missing key can't pass for a stored
  // 0.
  EXPECT_EQ(prefs.GetInt("SoundEnable", -1), 0);
  EXPECT_EQ(prefs.GetInt("MusicEnable", -1), 1);
  EXPECT_EQ(prefs.GetInt("ThemeModeKey", -1), 1);
  EXPECT_EQ(prefs.GetInt("CurrentThemeKey", -1), 3);
  EXPECT_EQ(prefs.GetInt("TreeUpgradeTypeKey", -1), 1);
  EXPECT_EQ(SectionSettings::ThemeModeSetting(), 1);
  // With the store emptied the getters must fall back to 0, which also shows that the 1 read just
  // before isn't remembered elsewhere.
  Preferences::Instance().DeleteAll();
  EXPECT_EQ(SectionSettings::ThemeModeSetting(), 0);
  EXPECT_EQ(SectionSettings::CurrentTheme(), 0);
  EXPECT_EQ(SectionSettings::TreeUpgradeType(), 0);
}

TEST_F(SectionSettingsTest, BalancesAreWrittenAsInvariantDecimalText) {
  // The text has a point and no digit grouping, and 1e15 takes the exponent form, so the getters
  // must parse both. Each amount is exact in a double, which allows plain equality.
  SectionSettings::SetCoin(1234567.5);
  SectionSettings::SetRelics(1e15);
  EXPECT_EQ(Preferences::Instance().GetString("Key_Money"), "1234567.5");
  EXPECT_EQ(Preferences::Instance().GetString("Key_Relics"), "1E+15");
  EXPECT_EQ(SectionSettings::GetCoin(), 1234567.5);
  EXPECT_EQ(SectionSettings::GetRelics(), 1e15);
}
