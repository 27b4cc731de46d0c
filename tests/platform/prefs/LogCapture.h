/*
 * Works by setting itself as the log's listener when built and clearing the listener when
 * destroyed, so captures must not overlap.
 */
#pragma once
// Collects the error lines logged while it lives.
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

class LogCapture {
 public:
  LogCapture() { Log::SetListener(&LogCapture::Record, this); }
  ~LogCapture() { Log::SetListener(nullptr, nullptr); }
  // The log holds this object's address, and a copy's destructor would clear the listener.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> errors;

 private:
  static void Record(Log::Level level, std::string_view message, void* user) {
    if (level == Log::Level::Error) static_cast<LogCapture*>(user)->errors.emplace_back(message);
  }
};
