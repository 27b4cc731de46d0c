#pragma once
// The engine log: three levels, to stderr and (once opened) to a file in the data directory.
#include <spdlog/fmt/fmt.h>

#include <string>
#include <string_view>

class Log {
 public:
  enum class Level { Info, Warning, Error };

  // Adds the file sink (oxygrove.log). Returns false when the file cannot be opened.
  static bool OpenFile(const std::string& path);
  static void Close();
  // Whether lines go to stderr (on by default); the file, once opened, keeps every line.
  static void SetConsole(bool enabled);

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
