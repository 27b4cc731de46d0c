/*
 * Gives typed access to the game's flat preferences, going to Preferences at each call and caching
 * nothing, so a value set is what the next read asks the store for. Balances travel as decimal
 * text through DecimalText, booleans as the integers 1 and 0, and the remaining settings as plain
 * integers. The booster flags stand apart: they live in static memory and never reach the store.
 */
#include "core/SectionSettings.h"

#include "core/DecimalText.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace {
double ReadBalance(const char* key, const char* errorText) {
  // A missing balance takes the default "0", which parses like stored text, so a new player gets 0
  // with no error logged.
  auto value = DecimalText::Parse(Preferences::Instance().GetString(key, "0"));
  if (!value) {
    // The message goes in as an argument, so its characters are not read as format placeholders.
    Log::Error("{}", errorText);
    return 0;
  }
  return *value;
}
}  // namespace

double SectionSettings::GetCoin() { return ReadBalance(Key_Money, "Can't get coin???"); }
void SectionSettings::SetCoin(double coin) {
  // The text written here has to stay readable by DecimalText::Parse, or the next GetCoin logs an
  // error and returns 0.
  Preferences::Instance().SetString(Key_Money, DecimalText::ToGeneral(coin));
}
double SectionSettings::GetRelics() { return ReadBalance(Key_Relics, "Can't get Relics???"); }
void SectionSettings::SetRelics(double relics) {
  Preferences::Instance().SetString(Key_Relics, DecimalText::ToGeneral(relics));
}

bool SectionSettings::GetBool(const std::string& key, bool defaultValue) {
  // The default is turned into 1 or 0 so that an absent key passes through the same comparison. A
  // stored 2 therefore reads as false even when the default is true.
  return Preferences::Instance().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SectionSettings::SetBool(const std::string& key, bool value) {
  Preferences::Instance().SetInt(key, value ? 1 : 0);
}

bool SectionSettings::SoundEnable() { return GetBool(SoundEnableKey, true); }
void SectionSettings::SoundEnable(bool enable) { SetBool(SoundEnableKey, enable); }
bool SectionSettings::MusicEnable() { return GetBool(MusicEnableKey, true); }
void SectionSettings::MusicEnable(bool enable) { SetBool(MusicEnableKey, enable); }
bool SectionSettings::VibrationsEnable() { return GetBool(VibrationEnableKey, true); }
void SectionSettings::VibrationsEnable(bool enable) { SetBool(VibrationEnableKey, enable); }
int SectionSettings::ThemeModeSetting() { return Preferences::Instance().GetInt(ThemeModeKey, 0); }
void SectionSettings::ThemeModeSetting(int mode) { Preferences::Instance().SetInt(ThemeModeKey, mode); }
int SectionSettings::CurrentTheme() { return Preferences::Instance().GetInt(CurrentThemeKey, 0); }
void SectionSettings::CurrentTheme(int theme) { Preferences::Instance().SetInt(CurrentThemeKey, theme); }
// True until something stores false, so it holds on a first launch.
bool SectionSettings::TermOfServiceShow() { return GetBool(TermOfServiceShowKey, true); }
void SectionSettings::TermOfServiceShow(bool show) { SetBool(TermOfServiceShowKey, show); }
int SectionSettings::TreeUpgradeType() { return Preferences::Instance().GetInt(TreeUpgradeTypeKey, 0); }
void SectionSettings::TreeUpgradeType(int type) { Preferences::Instance().SetInt(TreeUpgradeTypeKey, type); }

// The flags are static and outlive a run within one process. Without this call, a booster still
// active when one run ends would count as active in the next.
void SectionSettings::ResetBoosterFlags() {
  criticalBoostActivate = false;
  goldRainActivate = false;
  ghostFarmerActivate = false;
}
