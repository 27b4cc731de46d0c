#include "board/view/BoardHooks.h"

void BoardHooks::Reset() {
  isTabHidden = [] { return true; };
  containerPos = nullptr;
  bugTutorialPos = nullptr;
  isMoveMode = [] { return false; };
  openTabTreeFirstTime = [] { return false; };
  setOpenTabTreeFirstTime = [](bool) {};
  tutorialDone = [] { return true; };
  tutorialShowing = [] { return false; };
  onPlantPlaced = nullptr;
  onPlantProgressCompleted = nullptr;
  onTreeTapped = nullptr;
}
