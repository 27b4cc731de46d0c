#pragma once
// The first-run tutorial on the game screen: its layer with the nine step objects over
// everything, and the seams it serves (the menus' gate, the board's hooks). The start-up check
// and "dev finish-tutorial" live for the whole run.
class GameObject;

class TutorialScreen {
 public:
  // The layer, wired to the controls `screen` holds (tab buttons, gold rain's button and bar).
  static GameObject* Build(GameObject* screen);
  // Answers the menus' gate and the board's hooks from the running sequencer.
  static void Connect();
  // The start-up wipe of an unfinished tutorial, and "dev finish-tutorial": usable as a script's
  // first line, it marks the store at once and, while a game runs, ends its tutorial too.
  static void RegisterForTheWholeRun();
};
