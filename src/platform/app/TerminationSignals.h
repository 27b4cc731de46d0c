#pragma once
// SIGTERM and SIGINT, the system's and the terminal's requests to end the game.
//
// While the game loads (from the app's start to the end of the first frames of the game scene),
// a request ends the process at once with exit code 0 and nothing written: nothing loaded means
// nothing to save, and a half-loaded game must never be saved over the store. Once loaded, a
// request asks the app to quit like a closed window, so the game saves on the way out.
class TerminationSignals {
 public:
  // Takes both signals over from SDL (call before SDL starts) and begins the load.
  static void Install();
  // Gives both signals back as they were before Install (the app is gone).
  static void Uninstall();
  // The load ends after `frames` more frames are done (the one under way counts).
  static void EndLoadAfterFrames(int frames);
  // The app calls this after each frame it draws.
  static void FrameDone();
  static bool Loading();
  // A request came after the load: the app quits as for a closed window.
  static bool QuitRequested();
};
