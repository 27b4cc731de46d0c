#pragma once
// The system clipboard's text, through SDL. Without a video system (unit tests) the text is
// kept inside the process, so copying and pasting still meet.
#include <string>

class Clipboard {
 public:
  static bool SetText(const std::string& text);
  static std::string Text();
};
