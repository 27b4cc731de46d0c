#pragma once
// The in-game full-screen video: the built-in network hands a showing to whatever view
// implements this (the UI's overlay). With none installed a showing is watched to the end at once.
#include <functional>
#include <string>

class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;
  // Plays a video of `seconds`; `done(true)` when watched to the end, `done(false)` when closed
  // early. `done` runs on the main thread, exactly once.
  virtual void Play(const std::string& networkName, float seconds, std::function<void(bool watchedToEnd)> done) = 0;

  static VideoPlayer* Current();
  static void SetCurrent(VideoPlayer* player);  // null removes it
};
