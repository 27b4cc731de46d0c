#include "ui/BoardControls.h"

namespace {
// Stands in for the tree mover until the board connects its own.
bool moverActive = false;
}  // namespace

void BoardControls::ActivateMover() {
  if (activateMover) activateMover();
  else moverActive = true;
}

void BoardControls::DeactivateMover() {
  if (deactivateMover) deactivateMover();
  else moverActive = false;
}

bool BoardControls::IsMover() { return isMover ? isMover() : moverActive; }

void BoardControls::Disconnect() {
  setScrollEnabled = nullptr;
  moveToFloorUnlockItem = nullptr;
  resetWhenEndMoveTree = nullptr;
  applyNewOptimizeUIGroupItem = nullptr;
  endMoveTree = nullptr;
  activateMover = nullptr;
  deactivateMover = nullptr;
  isMover = nullptr;
  moverActive = false;
}
