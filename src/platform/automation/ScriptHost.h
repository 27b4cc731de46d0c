#pragma once
// What a script drives: the app in play, a fake in tests.
#include <string>

struct ScriptLine;

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void RunFrames(int count) = 0;          // whole frames on simulated time
  virtual double FrameSeconds() const = 0;        // length of one simulated frame
  virtual void AdvanceClock(double seconds) = 0;  // the wall clock only, no frames
  virtual void SetBackground(bool background) = 0;
  virtual bool SaveScreenshot(const std::string& path) = 0;
  virtual bool QuitRequested() const = 0;  // the game or the platform ended the run
  // Around every line the runner plays (a recording of the session listens); nothing by default.
  virtual void LineStarting(const ScriptLine& line) { (void)line; }
  virtual void LineDone(const ScriptLine& line) { (void)line; }
};
