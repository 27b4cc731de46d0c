#pragma once
// The engine log: three levels, to stderr and (once opened) to a file in the data directory that
// rotates: past MaxFileBytes it becomes oxygrove.1.log (and .1 becomes .2, ...), keeping
// MaxOldFiles of them. Warnings and errors reach the file at once, the rest at Flush.
#include <spdlog/fmt/fmt.h>

#include <string>
#include <string_view>

class Log {
 public:
  enum class Level { Info, Warning, Error };

  static constexpr size_t MaxFileBytes = 2 * 1024 * 1024;
  static constexpr size_t MaxOldFiles = 3;

  // Adds the file sink (oxygrove.log). Returns false when the file cannot be opened.
  static bool OpenFile(const std::string& path, size_t maxFileBytes = MaxFileBytes, size_t maxOldFiles = MaxOldFiles);
  static void Close();
  // Whether lines go to stderr (on by default); the file, once opened, keeps every line.
  static void SetConsole(bool enabled);
  // Writes out what the sinks hold (the game calls it at every save).
  static void Flush();

  static void Write(Level level, std::string_view message);

  template <typename... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  // Tests listen to what was logged; one listener at a time, nullptr removes it.
  using Listener = void (*)(Level, std::string_view, void* user);
  static void SetListener(Listener listener, void* user);
};
