#pragma once
// What the menus ask of the board view: scrolling on and off, centring on a free floor, and the
// steps of leaving move mode. The game screen connects the board's operations; unset hooks do
// nothing (scene tests without a board).
#include <functional>

class BoardControls {
 public:
  static inline std::function<void(bool)> setScrollEnabled;
  static inline std::function<void()> moveToFloorUnlockItem;
  static inline std::function<void()> resetWhenEndMoveTree;
  static inline std::function<void()> applyNewOptimizeUIGroupItem;
  static inline std::function<void()> endMoveTree;
  // The tree mover of move mode: entered, left, and whether it is on.
  static inline std::function<void()> activateMover;
  static inline std::function<void()> deactivateMover;
  static inline std::function<bool()> isMover;

  static void SetScrollEnabled(bool enabled) { if (setScrollEnabled) setScrollEnabled(enabled); }
  static void MoveToFloorUnlockItem() { if (moveToFloorUnlockItem) moveToFloorUnlockItem(); }
  static void ResetWhenEndMoveTree() { if (resetWhenEndMoveTree) resetWhenEndMoveTree(); }
  static void ApplyNewOptimizeUIGroupItem() { if (applyNewOptimizeUIGroupItem) applyNewOptimizeUIGroupItem(); }
  static void EndMoveTree() { if (endMoveTree) endMoveTree(); }
  static void ActivateMover();
  static void DeactivateMover();
  static bool IsMover();
  static void Disconnect();
};
