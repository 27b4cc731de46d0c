/*
 * Picks day or night from the local hour and makes the choice take effect. Check compares the due
 * theme with the stored one and calls ChangedTheme only on a difference, which stores, flushes and
 * then announces it.
 */
#include "ui/ThemeController.h"

#include "core/EventName.h"
#include "core/SectionSettings.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/DateTime.h"
#include "session/GameEvents.h"

namespace {
constexpr int NightStartHour = 18;
constexpr int DayStartHour = 6;

nlohmann::json SettingsSection() {
  return nlohmann::json{{"sound", SectionSettings::SoundEnable()},
                        {"music", SectionSettings::MusicEnable()},
                        {"vibration", SectionSettings::VibrationsEnable()},
                        {"nightMode", SectionSettings::ThemeModeSetting() == ThemeController::Night}};
}
}  // namespace

void ThemeController::Awake() {
  BindInstance(this);
  StateDump::Register("settings", [] { return SettingsSection(); });
  StateDump::Register("theme", [] { return nlohmann::json(ThemeName(SectionSettings::CurrentTheme())); });
}

void ThemeController::OnDestroy() {
  if (Instance() != this) return;
  UnbindInstance(this);
  StateDump::Unregister("settings");
  StateDump::Unregister("theme");
}

void ThemeController::ChangedTheme(int theme) {
  // Stored before the event goes out, so listeners that read the setting get the new theme. A
  // failed flush is logged, but the change is still announced.
  SectionSettings::CurrentTheme(theme);
  // The theme survives a kill right after the switch.
  if (!Preferences::Instance().Flush(Preferences::Durability::Full))
    Log::Error("ChangedTheme: the store did not commit");
  GameEvents::Dispatch(EventName::Theme_Changed, theme);
}

void ThemeController::Check() {
  const int due = ThemeAt(DateTime::LocalNow());
  if (SectionSettings::CurrentTheme() != due) ChangedTheme(due);
}

int ThemeController::ThemeAt(const DateTime& localTime) {
  const int hour = localTime.Hour();
  // Night wraps past midnight, hence "or": 23 passes the first test, 3 the second, and 6 neither,
  // so it is day.
  return hour >= NightStartHour || hour < DayStartHour ? Night : Day;
}

const char* ThemeController::ThemeName(int theme) { return theme == Night ? "Night" : "Day"; }
