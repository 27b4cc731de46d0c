#pragma once
// Plays a script against a host, line by line, and says how the run ended.
#include <string>

#include "platform/automation/Script.h"
#include "platform/automation/ScriptHost.h"

class ScriptRunner {
 public:
  enum class Ending {
    Finished,      // the last line ran: the game quits normally
    Quit,          // a `quit` line: the game quits normally
    GameQuit,      // the game or the platform quit while the script ran
    Crash,         // a `crash` line: end the process at once, without saving
    ExpectFailed,  // exit code 1
    Error,         // a script error: exit code 2
  };

  struct Result {
    Ending ending = Ending::Finished;
    int line = 0;         // the line that ended the run (0 when it ran to the end)
    std::string message;  // "FILE:LINE: reason" for failures and errors
  };

  static constexpr int ExpectFailedExitCode = 1;
  static constexpr int ScriptErrorExitCode = 2;
  static constexpr int CrashExitCode = 4;

  static Result Run(const Script& script, ScriptHost& host);
  // Frames that `wait S` runs: whole frames covering S seconds.
  static int FramesFor(double seconds, double frameSeconds);
};
