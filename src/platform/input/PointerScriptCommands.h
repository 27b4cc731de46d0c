#pragma once
// The script commands that drive the UI through the real input path: they inject SDL mouse and
// key events, so a script presses what a finger would. A control is found by the end of its path
// ("A/B" allowed): the first active object whose centre is on screen and not covered by another
// control (the front-most hit there is the object or one of its children).
//   tap NAME | tap-at X Y | hold NAME S | drag NAME TO S (TO: a name or X Y) | scroll NAME DY |
//   key back
// scroll turns the wheel by DY canvas units over NAME (positive: the wheel turned up, the view
// shows what is above).
#include <string>

#include "platform/math/Vec2.h"

class GameObject;

class PointerScriptCommands {
 public:
  // Registers the commands unless they are registered (again after the registry was cleared).
  static void Ensure();

  // The centre of the control NAME, or an error text ("" on success).
  static std::string Locate(const std::string& name, Vec2& centre, GameObject** found = nullptr);
};
