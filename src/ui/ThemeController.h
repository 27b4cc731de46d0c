#pragma once
// The day and night theme of the game screen: 0 is day, 1 is night, kept in "CurrentThemeKey".
// Changing it stores it and announces "Theme_Changed"; the background and the board's slot
// markers follow. Also shows the switches and the theme in the state dump.
#include "platform/scene/Component.h"
#include "session/SessionInstance.h"

struct DateTime;

class ThemeController : public Component, public SessionInstance<ThemeController> {
 public:
  static constexpr int Day = 0;
  static constexpr int Night = 1;

  // Stores `theme` as the current theme and dispatches "Theme_Changed" with it.
  void ChangedTheme(int theme);
  // Switches to the theme of the present local hour when the current one is not it.
  void Check();

  // Night from 18:00 to 05:59, day from 06:00 to 17:59.
  static int ThemeAt(const DateTime& localTime);
  // "Day" or "Night"; a stored theme that is neither shows as the day the screen keeps then.
  static const char* ThemeName(int theme);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
