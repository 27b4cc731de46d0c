/*
 * Plays a parsed script in order against a ScriptHost and turns the first thing that ends it into
 * a Result. Run handles built-in commands itself and passes every other line to RunRegistered,
 * which looks for a handler in ScriptCommands. Both dump and expect build a fresh StateDump, so
 * they see the state left by the lines before them. The script must have come through
 * Script::Parse, since argument counts and ranges are not checked again here.
 */
#include "platform/automation/ScriptRunner.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/automation/Expectation.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"

namespace {

using Result = ScriptRunner::Result;
using Ending = ScriptRunner::Ending;

Result Stop(Ending ending, const Script& script, const ScriptLine& line, const std::string& reason) {
  return {ending, line.number, ScriptError{script.fileName, line.number, reason}.ToString()};
}

// Relative paths resolve against the current directory; missing folders are made.
bool PrepareOutput(const std::string& path, std::string& reason) {
  std::error_code error;
  const auto parent = std::filesystem::path(path).parent_path();
  // A bare file name such as state.json has no parent, so there is no folder to make. A folder
  // that already exists is not an error.
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  if (error) {
    reason = "cannot make the folder " + parent.string() + ": " + error.message();
    return false;
  }
  return true;
}

bool WriteDump(const std::string& path, std::string& reason) {
  if (!PrepareOutput(path, reason)) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << StateDump::Build().dump(2) << "\n";
  // Closing flushes the buffered text, so a write that fails only then, as on a full disk, still
  // shows in the test below.
  file.close();
  if (!file) {
    reason = "cannot write the dump " + path;
    return false;
  }
  return true;
}

// A command added by the game: looked up by its first two words, then by its first word.
bool RunRegistered(const std::vector<std::string>& words, std::string& reason) {
  // For `dev coins 5` this tries "dev coins" with the argument 5, then "dev" with coins and 5. A
  // one-word line starts at 1. The longer name wins when both are registered.
  for (size_t nameWords = std::min<size_t>(2, words.size()); nameWords >= 1; --nameWords) {
    std::string name = words[0];
    if (nameWords == 2) name += " " + words[1];
    if (auto handler = ScriptCommands::Find(name)) {
      // An exception from a handler becomes a script error on this line instead of ending the
      // process.
      try {
        reason = handler(std::vector<std::string>(words.begin() + static_cast<long>(nameWords), words.end()));
      } catch (const std::exception& error) {
        reason = "'" + name + "' failed: " + error.what();
      }
      return reason.empty();
    }
  }
  const std::string name = words.size() > 1 ? words[0] + " " + words[1] : words[0];
  if (const std::string note = ScriptCommands::NotReadyNote(); !note.empty()) {
    reason = "'" + name + "' is not available yet: " + note;
    return false;
  }
  reason = "unknown command '" + words[0] + "'" + (words.size() > 1 ? " (nor '" + name + "')" : "");
  return false;
}

}  // namespace

// Rounds up, so `wait 0.02` at 1/60 s a frame is 1.2 frames and runs 2. Zero or negative input
// runs none.
int ScriptRunner::FramesFor(double seconds, double frameSeconds) {
  if (seconds <= 0 || frameSeconds <= 0) return 0;
  // A small tolerance keeps "wait 1" at exactly 60 frames of 1/60 s.
  return static_cast<int>(std::ceil(seconds / frameSeconds - 1e-6));
}

ScriptRunner::Result ScriptRunner::Run(const Script& script, ScriptHost& host) {
  for (const ScriptLine& line : script.lines) {
    // Tested before each line, so the number reported is that of the line that did not get to run.
    if (host.QuitRequested()) return {Ending::GameQuit, line.number, ""};
    const auto& words = line.words;
    const std::string& command = words[0];
    host.LineStarting(line);
    std::string reason;
    double number = 0;
    if (command == "wait") {
      // The result can be ignored because CheckBuiltIn has already accepted this same text.
      Script::ParseNumber(words[1], number);
      host.RunFrames(FramesFor(number, host.FrameSeconds()));
    } else if (command == "frames") {
      Script::ParseNumber(words[1], number);
      host.RunFrames(static_cast<int>(number));
    } else if (command == "advance-clock") {
      Script::ParseNumber(words[1], number);
      host.AdvanceClock(number);
    } else if (command == "background" || command == "foreground") {
      host.SetBackground(command == "background");
    } else if (command == "screenshot") {
      if (!PrepareOutput(words[1], reason)) return Stop(Ending::Error, script, line, reason);
      if (!host.SaveScreenshot(words[1]))
        return Stop(Ending::Error, script, line, "cannot write the screenshot " + words[1]);
      Log::Info("Script: screenshot {}", words[1]);
    } else if (command == "dump") {
      if (!WriteDump(words[1], reason)) return Stop(Ending::Error, script, line, reason);
      Log::Info("Script: state dumped to {}", words[1]);
    } else if (command == "expect") {
      const auto outcome = Expectation::Evaluate(StateDump::Build(), words[1], words[2], words[3]);
      if (!outcome.passed)
        return Stop(Ending::ExpectFailed, script, line,
                    "expect " + words[1] + " " + words[2] + " " + words[3] + " failed: " + words[1] + " " +
                        outcome.explanation);
    } else if (command == "quit") {
      // Returning here skips LineDone, as failures do: a host sees LineStarting for the last line
      // without its partner.
      return {Ending::Quit, line.number, ""};
    } else if (command == "crash") {
      return {Ending::Crash, line.number, ""};
    } else if (!RunRegistered(words, reason)) {
      return Stop(Ending::Error, script, line, reason);
    }
    host.LineDone(line);
  }
  // Catches a quit requested during the last line, which the test at the top of the loop can no
  // longer see.
  if (host.QuitRequested()) return {Ending::GameQuit, 0, ""};
  return {Ending::Finished, 0, ""};
}
