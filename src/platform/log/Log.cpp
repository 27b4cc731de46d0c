/*
 * Sends every message through one spdlog logger and then to an optional listener. The logger is
 * built on first use with the stderr sink at index 0, and OpenFile adds file sinks behind it;
 * SetConsole and Close rely on that order.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>

namespace {

std::shared_ptr<spdlog::logger>& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto created =
        std::make_shared<spdlog::logger>("oxygrove", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    created->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    created->set_level(spdlog::level::info);
    created->flush_on(spdlog::level::warn);
    return created;
  }();
  return logger;
}

// Guards the two fields below as a pair, so Write cannot call a new listener with the old user
// pointer.
std::mutex listenerMutex;
Log::Listener listener = nullptr;
void* listenerUser = nullptr;

spdlog::level::level_enum ToSpdlog(Log::Level level) {
  switch (level) {
    case Log::Level::Info: return spdlog::level::info;
    case Log::Level::Warning: return spdlog::level::warn;
    case Log::Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

bool Log::OpenFile(const std::string& path, size_t maxFileBytes, size_t maxOldFiles) {
  try {
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, maxFileBytes, maxOldFiles);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    Logger()->sinks().push_back(sink);
    return true;
  } catch (const spdlog::spdlog_ex&) {
    return false;
  }
}

void Log::Flush() { Logger()->flush(); }

void Log::Close() {
  Logger()->flush();
  // Keeps only the first sink, stderr; dropping the others releases the log file. Calling it with
  // no file open just flushes.
  auto& sinks = Logger()->sinks();
  if (sinks.size() > 1) sinks.resize(1);
}

void Log::SetConsole(bool enabled) {
  // Changes the level of the sink, not of the logger, so file output is unaffected.
  Logger()->sinks().front()->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

void Log::Write(Level level, std::string_view message) {
  // The message is passed as an argument, not as the format, so braces in it are printed as they
  // are.
  Logger()->log(ToSpdlog(level), "{}", message);
  std::lock_guard lock(listenerMutex);
  // Runs while the mutex is held, so a listener must not log or call SetListener itself: the mutex
  // is not recursive.
  if (listener) listener(level, message, listenerUser);
}

void Log::SetListener(Listener newListener, void* user) {
  std::lock_guard lock(listenerMutex);
  listener = newListener;
  listenerUser = user;
}
