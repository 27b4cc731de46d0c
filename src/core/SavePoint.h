#pragma once
// A model change the player must never lose (a purchase, an unlock, a planting, a level-up) asks
// for a save point: the whole game is written and durably committed at the start of the next
// frame, once the change has settled everywhere it touches. Outside a game the request is a no-op.
class SavePoint {
 public:
  // `what` names the change in the log.
  static void Request(const char* what);
};
