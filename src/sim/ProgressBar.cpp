/*
 * Redraws one terminal line in place by starting each drawing with a carriage return.
 */
#include "sim/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

ProgressBar::ProgressBar(std::FILE* stream) : stream(stream), enabled(stream && isatty(fileno(stream)) == 1) {}

std::string ProgressBar::Text(double fraction, int width) {
  const double share = std::clamp(std::isfinite(fraction) ? fraction : 0.0, 0.0, 1.0);
  // Rounding down keeps 100% for the very end: 0.999 fills 39 of 40 cells and reads 99%.
  const int filled = static_cast<int>(std::floor(share * width));
  return "[" + std::string(filled, '#') + std::string(width - filled, '-') +
         fmt::format("] {:3d}%", static_cast<int>(std::floor(share * 100)));
}

void ProgressBar::Show(double fraction) {
  if (!enabled) return;
  const int percent = static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
  if (percent == shown) return;
  shown = percent;
  std::fputs(("\r" + Text(fraction)).c_str(), stream);
  std::fflush(stream);
}

void ProgressBar::Finish() {
  if (!enabled || shown < 0) return;
  std::fputs("\n", stream);
  std::fflush(stream);
  // Back to -1, so the destructor's call after an explicit Finish adds no second line break.
  shown = -1;
}
