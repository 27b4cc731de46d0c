#pragma once
// What the menus ask of the board view: scrolling on and off, centring on a free floor, and the
// steps of leaving move mode. The game screen connects the board's operations into the running
// game session's table; unset operations do nothing (scene tests without a board).
#include <functional>

class BoardControls {
 public:
  struct Links {
    std::function<void(bool)> setScrollEnabled;
    std::function<void()> moveToFloorUnlockItem;
    std::function<void()> resetWhenEndMoveTree;
    std::function<void()> applyNewOptimizeUIGroupItem;
    std::function<void()> endMoveTree;
    // The tree mover of move mode: entered, left, and whether it is on.
    std::function<void()> activateMover;
    std::function<void()> deactivateMover;
    std::function<bool()> isMover;
    // Stands in for the tree mover until the board connects its own.
    bool moverActive = false;
  };

  // The links of the running game session; outside one, links that keep nothing.
  static Links& Current();

  static void SetScrollEnabled(bool enabled);
  static void MoveToFloorUnlockItem();
  static void ResetWhenEndMoveTree();
  static void ApplyNewOptimizeUIGroupItem();
  static void EndMoveTree();
  static void ActivateMover();
  static void DeactivateMover();
  static bool IsMover();
  static void Disconnect();
};
