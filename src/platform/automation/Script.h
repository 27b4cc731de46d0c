#pragma once
// An automation script: one command a line, words separated by blanks, "double quotes" around a
// word with blanks (\" and \\ inside quotes), '#' at the start of a word begins a comment.
// Parsing checks the built-in commands' arguments; commands added by the game are only known
// when the line runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptLine {
  int number = 0;                  // 1-based line in the file
  std::vector<std::string> words;  // the command and its arguments
};

struct ScriptError {
  std::string file;
  int line = 0;  // 0 when the error is about the whole file
  std::string reason;
  std::string ToString() const;  // "FILE:LINE: reason"
};

class Script {
 public:
  std::string fileName;
  std::vector<ScriptLine> lines;  // blank and comment lines left out

  static std::optional<Script> Parse(std::string_view text, std::string fileName, ScriptError& error);
  static std::optional<Script> Load(const std::string& path, ScriptError& error);

  // Splits one line into words. Returns false (with a reason) on an unterminated quote.
  static bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& reason);
  // "" when the words make a valid built-in command or name no built-in at all, else the reason.
  static std::string CheckBuiltIn(const std::vector<std::string>& words);
  static bool IsBuiltIn(const std::string& command);
  // A number written the plain way ("2", "-0.5", "1e3"), finite.
  static bool ParseNumber(const std::string& text, double& value);

  // The largest values a script may give: the frames of a wait stay countable, and a clock moved
  // this far either way stays inside the calendar.
  static constexpr double MaxWaitSeconds = 10'000'000;
  static constexpr double MaxClockSeconds = 100.0 * 366 * 86'400;
};
