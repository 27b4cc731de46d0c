#pragma once
// The game screen's pieces that look after the player's game: the save's messages, the
// statistics page, the player's options and their popups.
class GameObject;

class PlayerToolsScreenLink {
 public:
  static void RegisterTemplates();
  static void BuildControllers(GameObject* screen);
  // Opens the statistics page as soon as no other popup is open.
  static void OpenStatistics();
};
