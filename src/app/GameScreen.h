#pragma once
// The game screen: the HUD on top (coins, relics, level and oxygen, settings), the board in the
// middle, the tab bar at the bottom with its panels sliding over the lower board, the done
// button of move mode, and the popup layer.
class GameScreen {
 public:
  static void Build();
  // Registers the popup and row templates of the screen (once).
  static void RegisterTemplates();
};
