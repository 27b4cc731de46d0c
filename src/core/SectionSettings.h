#pragma once
// The game's flat preference keys with their accessors, the record-store document keys, and the
// three run-time booster flags (never stored; false at every launch).
#include <string>

class SectionSettings {
 public:
  // Seconds of the tab slide animation.
  static constexpr float TabAnimOpenAndClose = 0.5f;

  static constexpr const char* KEY_BoardData = "KEY_BoardData";
  static constexpr const char* KEY_TreeData = "KEY_TreeData";
  static constexpr const char* KEY_PowerUpData = "KEY_PowerUpData";
  static constexpr const char* KEY_ArtifactData = "KEY_ArtifactData";
  static constexpr const char* Tutorial_Done_Key = "Tutorial_Done_Key";

  static constexpr const char* Key_Money = "Key_Money";
  static constexpr const char* Key_Relics = "Key_Relics";
  static constexpr const char* SoundEnableKey = "SoundEnable";
  static constexpr const char* MusicEnableKey = "MusicEnable";
  static constexpr const char* VibrationEnableKey = "VibrationEnable";
  static constexpr const char* ThemeModeKey = "ThemeModeKey";
  static constexpr const char* CurrentThemeKey = "CurrentThemeKey";
  static constexpr const char* TermOfServiceShowKey = "TermOfServiceShowKey";
  static constexpr const char* TreeUpgradeTypeKey = "TreeUpgradeTypeKey";

  static inline bool criticalBoostActivate = false;
  static inline bool goldRainActivate = false;
  static inline bool ghostFarmerActivate = false;

  // Balances, as invariant decimal text. Unreadable text logs "Can't get coin???" (or
  // "Can't get Relics???") and reads as 0.
  static double GetCoin();
  static void SetCoin(double coin);
  static double GetRelics();
  static void SetRelics(double relics);

  static bool SoundEnable();
  static void SoundEnable(bool enable);
  static bool MusicEnable();
  static void MusicEnable(bool enable);
  static bool VibrationsEnable();
  static void VibrationsEnable(bool enable);
  static int ThemeModeSetting();
  static void ThemeModeSetting(int mode);
  static int CurrentTheme();
  static void CurrentTheme(int theme);
  static bool TermOfServiceShow();
  static void TermOfServiceShow(bool show);
  static int TreeUpgradeType();  // 0 = X1, 1 = X10, 2 = Max
  static void TreeUpgradeType(int type);

  // A boolean preference: integer 1 is true, any other integer false, absent the default.
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& key, bool value);

  // Clears the three booster flags (a new run).
  static void ResetBoosterFlags();
};
