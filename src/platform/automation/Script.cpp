/*
 * Turns script text into numbered lines of words, refusing the whole script at its first bad line.
 * Load reads a file and hands its text to Parse, which cuts it into lines, has SplitWords break
 * each one up and CheckBuiltIn test the result. Because built-in arguments are checked here,
 * ScriptRunner can index them and convert them without testing again. A command that is not built
 * in passes unchecked.
 */
#include "platform/automation/Script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/automation/Expectation.h"

std::string ScriptError::ToString() const {
  if (line <= 0) return file + ": " + reason;
  return file + ":" + std::to_string(line) + ": " + reason;
}

bool Script::SplitWords(std::string_view line, std::vector<std::string>& words, std::string& reason) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // '#' counts only where a word would begin, so a#b stays one ordinary word.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
      // Quotes may open in the middle of a word: a"b c"d gives the single word ab cd. A bare ""
      // gives an empty word, which is still kept as an argument.
      if (line[i] != '"') {
        word += line[i++];
        continue;
      }
      ++i;  // opening quote
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Inside quotes a backslash escapes only a quote or another backslash; before any other
        // character it is kept as written, so "a\n" holds a backslash and an n.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else {
          word += c;
        }
      }
      if (!closed) {
        reason = "a quote is not closed";
        return false;
      }
    }
    words.push_back(std::move(word));
  }
  return true;
}

bool Script::ParseNumber(const std::string& text, double& value) {
  // strtod would skip leading blanks, and a quoted word can contain them, so they are refused
  // first.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  const char* start = text.c_str();
  char* end = nullptr;
  value = std::strtod(start, &end);
  // strtod also reads "inf", "nan" and hex; a script wants a plain finite number.
  if (end != start + text.size() || !std::isfinite(value)) return false;
  // "0x10" gets through the checks above as a finite 16, so hex has to be recognised by its x.
  for (char c : text)
    if (c == 'x' || c == 'X') return false;
  return true;
}

bool Script::IsBuiltIn(const std::string& command) {
  static const char* const names[] = {"wait",       "frames", "advance-clock", "background", "foreground",
                                      "screenshot", "dump",   "expect",        "quit",       "crash"};
  for (const char* name : names)
    if (command == name) return true;
  return false;
}

namespace {

std::string CheckArgumentCount(const std::vector<std::string>& words, size_t count, const std::string& form) {
  if (words.size() - 1 == count) return "";
  return "'" + words[0] + "' takes " + form;
}

}  // namespace

// Each branch checks the argument count before it reads words[1]. `words` must not be empty, or
// at(0) throws.
std::string Script::CheckBuiltIn(const std::vector<std::string>& words) {
  const std::string& command = words.at(0);
  double number = 0;
  if (command == "wait") {
    if (auto error = CheckArgumentCount(words, 1, "a number of seconds: wait S"); !error.empty()) return error;
    if (!ParseNumber(words[1], number) || number < 0 || number > MaxWaitSeconds)
      return "wait needs seconds from 0 to " + std::to_string(static_cast<int64_t>(MaxWaitSeconds)) + ", not '" +
             words[1] + "'";
  } else if (command == "frames") {
    if (auto error = CheckArgumentCount(words, 1, "a number of frames: frames N"); !error.empty()) return error;
    // The floor test refuses 2.5 but accepts 1e3 as 1000. The ceiling of 1e9 keeps the runner's
    // cast to int in range.
    if (!ParseNumber(words[1], number) || number < 0 || number != std::floor(number) || number > 1e9)
      return "frames needs a whole number of 0 or more, not '" + words[1] + "'";
  } else if (command == "advance-clock") {
    if (auto error = CheckArgumentCount(words, 1, "a number of seconds: advance-clock S"); !error.empty()) return error;
    if (!ParseNumber(words[1], number) || std::abs(number) > MaxClockSeconds)
      return "advance-clock needs seconds within " + std::to_string(static_cast<int64_t>(MaxClockSeconds)) +
             " either way (a hundred years), not '" + words[1] + "'";
  } else if (command == "screenshot" || command == "dump") {
    if (auto error = CheckArgumentCount(words, 1, "a file name: " + command + " FILE"); !error.empty()) return error;
    // An argument written as "" passes the count check, so an empty name is caught separately.
    if (words[1].empty()) return command + " needs a file name";
  } else if (command == "expect") {
    if (auto error = CheckArgumentCount(words, 3, "a path, an operator and a value: expect PATH OP VALUE");
        !error.empty())
      return error;
    // Only the path and the operator are checked here; the value, words[3], is not passed on.
    return Expectation::Check(words[1], words[2]);
  } else if (IsBuiltIn(command)) {
    return CheckArgumentCount(words, 0, "no arguments");
  }
  return "";
}

std::optional<Script> Script::Parse(std::string_view text, std::string fileName, ScriptError& error) {
  Script script;
  script.fileName = fileName;
  int number = 0;
  size_t start = 0;
  // With <=, empty text and the empty piece after a final newline still get one pass, which adds
  // no line. The break at the bottom ends the loop once a piece reaches the end of the text.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank and comment lines are counted too, so reported numbers match the file.
    ++number;
    start = end + 1;
    ScriptLine parsed{number, {}};
    std::string reason;
    // The empty test must come before CheckBuiltIn, which needs a first word.
    if (!SplitWords(line, parsed.words, reason) ||
        (!parsed.words.empty() && !(reason = CheckBuiltIn(parsed.words)).empty())) {
      error = {fileName, number, reason};
      return std::nullopt;
    }
    if (!parsed.words.empty()) script.lines.push_back(std::move(parsed));
    if (end == text.size()) break;
  }
  return script;
}

std::optional<Script> Script::Load(const std::string& path, ScriptError& error) {
  std::error_code folderError;
  // The error_code overload does not throw. A missing path simply counts as no folder and fails at
  // the open below.
  if (std::filesystem::is_directory(path, folderError)) {
    error = {path, 0, "the script is a folder, not a file"};
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = {path, 0, "the script cannot be read"};
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path, error);
}
