#pragma once
// A progress bar on the terminal for long runs: drawn on stderr, and only when stderr is a
// terminal, so a log or a pipe never holds it.
#include <cstdio>
#include <string>

class ProgressBar {
 public:
  // Draws only when `stream` is a terminal.
  explicit ProgressBar(std::FILE* stream = stderr);
  ~ProgressBar() { Finish(); }

  // The share done, 0..1; redrawn when the shown percentage changes.
  void Show(double fraction);
  // Ends the line.
  void Finish();

  // The bar's text for a share: "[#####-----]  50%".
  static std::string Text(double fraction, int width = 40);

 private:
  std::FILE* stream;
  bool enabled;
  int shown = -1;
};
