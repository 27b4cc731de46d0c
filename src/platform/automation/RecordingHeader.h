#pragma once
// What a recorded session starts from, in the first lines of its recording:
//   seed N                         the random source's seed
//   start-clock TICKS OFFSET       the wall clock at the start (UTC ticks) and the local offset (s)
//   window W H                     the window size in points, which maps the recorded pointers
// They come before every other command of a script; the app reads them before anything starts.
// When the script plays they do nothing more.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/automation/Script.h"
#include "platform/time/DateTime.h"

struct RecordingHeader {
  std::optional<uint64_t> seed;
  std::optional<DateTime> startClock;
  double localOffsetSeconds = 0;
  std::optional<int> windowWidth;
  int windowHeight = 0;

  // Reads the header lines at the top of `script`; false with the error of the first bad one (a
  // bad value, or a header command after another command).
  static bool Read(const Script& script, RecordingHeader& header, ScriptError& error);
  // The header as script lines, each ending in a newline.
  std::string Lines() const;
  // The commands, so the script runner passes over them.
  static void RegisterCommands();
  static bool IsHeaderCommand(const std::string& command);
};
