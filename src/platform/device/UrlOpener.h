#pragma once
// Opens a web address with the system's handler (the browser, or the store app on a phone)
// through SDL. Every request is recorded; while system opening is off (headless runs, tests)
// requests are only recorded, so nothing outside the process is started.
#include <string>
#include <vector>

class UrlOpener {
 public:
  // False when the address is not one to open (empty, no scheme, blanks or control characters)
  // or the system refused it.
  static bool Open(const std::string& url);
  // Whether the check of Open lets `url` through.
  static bool IsOpenable(const std::string& url);

  // Off by default: the app switches it on for a desktop or phone run with a display.
  static void SetSystemOpening(bool enabled);
  static bool SystemOpening();

  // The addresses accepted so far, oldest first.
  static const std::vector<std::string>& Opened();
  static void ResetRecord();
};
