#pragma once
// What the board asks of the screens around it (tab bar, move mode, tutorial). The main menu,
// the tree mover and the tutorial fill these in when they start; the defaults describe a board
// with no tab bar open, no move mode and the tutorial finished. The game session owns the table.
#include <functional>

#include "platform/math/Vec2.h"

class PlantTreeView;
class BoardItemSlotView;

struct BoardHooks {
  // The table of the running game session; outside one, a table of defaults that keeps nothing.
  static BoardHooks& Get();

  // The tab bar is hidden (its state is `Hide`).
  std::function<bool()> isTabHidden = [] { return true; };
  // World point where a focused floor comes to rest (the tab bar's anchor), and the one used by
  // the bug tutorial. Unset: the centre of the board's visible area.
  std::function<Vec2()> containerPos;
  std::function<Vec2()> bugTutorialPos;
  // Move mode is on (trees are dragged, not tapped).
  std::function<bool()> isMoveMode = [] { return false; };
  // The tree panel has just been opened for the first time (read and cleared by tree views).
  std::function<bool()> openTabTreeFirstTime = [] { return false; };
  std::function<void(bool)> setOpenTabTreeFirstTime = [](bool) {};
  // Tutorial state.
  std::function<bool()> tutorialDone = [] { return true; };
  std::function<bool()> tutorialShowing = [] { return false; };
  // Tutorial steps that follow board actions (a planting placed, a growth ended, a tap).
  std::function<void(BoardItemSlotView&)> onPlantPlaced;
  std::function<void(PlantTreeView&)> onPlantProgressCompleted;
  std::function<void(PlantTreeView&)> onTreeTapped;
};
