/*
 * Registers itself as the listener of Log and keeps the message texts in the order they arrive,
 * without their levels, so that a test can search them.
 */
#pragma once
// Collects what the code under test logs, for the lifetime of the object.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

class LogCapture {
 public:
  LogCapture() { Log::SetListener(&LogCapture::Collect, this); }
  // Clears the listener instead of putting an earlier one back, so an outer capture gets nothing
  // more once an inner one has ended.
  ~LogCapture() { Log::SetListener(nullptr, nullptr); }

  const std::vector<std::string>& Lines() const { return lines; }
  int CountStartingWith(std::string_view prefix) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
  }
  bool Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

 private:
  static void Collect(Log::Level, std::string_view message, void* user) {
    static_cast<LogCapture*>(user)->lines.emplace_back(message);
  }
  std::vector<std::string> lines;
};
