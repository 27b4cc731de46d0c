#pragma once
// Puts the settings, rating, quit and theme pieces into the game screen: the popup templates,
// the day and night sky behind the board (which starts the music), and the scene's theme,
// rating and back-key controllers.
class GameObject;

class SettingsScreenLink {
 public:
  // The settings, rate and exit popup templates (once).
  static void RegisterTemplates();
  // The sky filling `screen`; build it first so that everything else draws over it.
  static void BuildBackground(GameObject* screen);
  // The theme, rating and back-key controllers.
  static void BuildControllers(GameObject* screen);
};
