#pragma once
// Joins the board view and the menus around it: builds the board in its area of the game screen
// and connects what each side asks of the other (tab state, move mode, scrolling, focus points).
class GameObject;

class BoardScreenLink {
 public:
  static void BuildBoard(GameObject* area);
  // Move mode's pieces on the whole screen: the tree mover, whose hover test sees the board and
  // the sell area, the sell area itself, and the sale's popup template.
  static void BuildMoveMode(GameObject* screen);
  static void Connect();
  static void Disconnect();
};
