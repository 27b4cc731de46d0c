#pragma once
// Small helpers shared by many screens.
#include <functional>

#include "core/Callback.h"
#include "platform/scene/Routine.h"

class GameObject;

class Utillib {
 public:
  static constexpr int TRUE = 1;
  static constexpr int FALSE = 0;
  static constexpr const char* TAG = "Utillib";

  // Waits timeDelay seconds of frame time, then notifies callBack; start it on a component.
  static Routine StartDelay(float timeDelay, Callback<> callBack);
  // Shows or hides every direct child of `object`.
  static void SetActiveChild(GameObject* object, bool isActive);
  // True when the device reports any network; else logs "Error. Check internet connection!".
  static bool CheckConnection();

  // Where reachability comes from (the device service); by default the system's interfaces.
  static void SetReachability(std::function<bool()> reachable);
};
