#pragma once
// Joins the board view and the menus around it: builds the board in its area of the game screen
// and connects what each side asks of the other (tab state, move mode, scrolling, focus points).
class GameObject;

class BoardScreenLink {
 public:
  static void BuildBoard(GameObject* area);
  static void Connect();
  static void Disconnect();
};
