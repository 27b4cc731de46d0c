#pragma once
// Writes a session as a script that plays it again: the header (seed, start clock, window), then
// every input event the engine receives with the frame it came in ("input 42 mouse-down ..."),
// the frames between them ("frames 120"), trips to the background and back, clock moves, and the
// script's own commands that are not input (dev commands, dumps, checks) as they were written.
// Playing the recording with --script on a fresh data folder gives the same game, frame by frame.
// Every line is flushed as it is written, so a session that ends abruptly keeps what came before.
#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "platform/automation/RecordingHeader.h"
#include "platform/automation/Script.h"

class InputRecorder {
 public:
  // Opens FILE and writes the header; null with `error` when it cannot be written.
  static std::unique_ptr<InputRecorder> Open(const std::string& path, const RecordingHeader& header,
                                             std::string& error);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // The app's side: a frame ran (in the background too), the app went away or came back, the
  // clock moved without frames.
  void FrameDone();
  // `duringFrame`: the trip came with the events of a frame (a window hidden, the system's
  // request); it is written after that frame, where a replay's own line puts it back.
  void Background(bool inBackground, bool duringFrame = false);
  void ClockAdvanced(double seconds);
  // Every platform event as it is dispatched; only input is written.
  void Dispatched(const SDL_Event& event);
  // The script's side: around each line it plays.
  void LineStarting(const ScriptLine& line);
  void LineDone(const ScriptLine& line);
  // Writes the frames still owed; nothing is written after.
  void Finish();

  // Whether a script command makes its effect through input events (recorded as events) rather
  // than being written as it stands.
  static bool MakesInput(const std::string& command);

 private:
  InputRecorder(std::ofstream out, std::string path);
  void Write(const std::string& line);
  void WritePendingFrames();

  std::ofstream out;
  std::string path;
  int handler = 0;
  int64_t pendingFrames = 0;
  std::string afterFrame;  // a line owed once the frame in progress is done
  // Inside a line written as it stands: what it does itself is not recorded again.
  int verbatimDepth = 0;
  bool finished = false;
};
