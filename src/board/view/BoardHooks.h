#pragma once
// What the board asks of the screens around it (tab bar, move mode, tutorial). The main menu,
// the tree mover and the tutorial fill these in when they start; the defaults describe a board
// with no tab bar open, no move mode and the tutorial finished.
#include <functional>
#include "platform/math/Vec2.h"

class PlantTreeView;
class BoardItemSlotView;

class BoardHooks {
 public:
  // The tab bar is hidden (its state is `Hide`).
  static inline std::function<bool()> isTabHidden = [] { return true; };
  // World point where a focused floor comes to rest (the tab bar's anchor), and the one used by
  // the bug tutorial. Unset: the centre of the board's visible area.
  static inline std::function<Vec2()> containerPos;
  static inline std::function<Vec2()> bugTutorialPos;
  // Move mode is on (trees are dragged, not tapped).
  static inline std::function<bool()> isMoveMode = [] { return false; };
  // The tree panel has just been opened for the first time (read and cleared by tree views).
  static inline std::function<bool()> openTabTreeFirstTime = [] { return false; };
  static inline std::function<void(bool)> setOpenTabTreeFirstTime = [](bool) {};
  // Tutorial state.
  static inline std::function<bool()> tutorialDone = [] { return true; };
  static inline std::function<bool()> tutorialShowing = [] { return false; };
  // Tutorial steps that follow board actions (a planting placed, a growth ended, a tap).
  static inline std::function<void(BoardItemSlotView&)> onPlantPlaced;
  static inline std::function<void(PlantTreeView&)> onPlantProgressCompleted;
  static inline std::function<void(PlantTreeView&)> onTreeTapped;

  // Back to the defaults (tests, scene change).
  static void Reset();
};
