/*
 * Lays out one row per bar, scaled to the largest value, while the printed share is of the total.
 */
#include "sim/SvgBarChart.h"

#include <algorithm>

#include <fmt/format.h>

#include "sim/SvgCanvas.h"

namespace {
constexpr double Left = 150, Right = 150, Top = 48, BarHeight = 26, Gap = 12;
const std::vector<std::string> Colours = {"#2e7d32", "#1565c0", "#c62828", "#ef6c00", "#6a1b9a", "#00838f"};
}  // namespace

std::string SvgBarChart::Render(int width) const {
  // Three bars give 48 + 3 * 38 + 24 = 186 pixels.
  const int height = static_cast<int>(Top + bars.size() * (BarHeight + Gap) + 24);
  SvgCanvas canvas(width, height);
  canvas.Text(width / 2.0, 26, title, 16, "middle", "#111");
  double total = 0, largest = 0;
  for (const auto& [name, value] : bars) total += value, largest = std::max(largest, value);
  const double plotW = width - Left - Right;
  for (size_t i = 0; i < bars.size(); ++i) {
    const auto& [name, value] = bars[i];
    const double y = Top + static_cast<double>(i) * (BarHeight + Gap);
    // At the default width 460 pixels remain for bars: values 30 and 10 get 460 and 153, labelled
    // 75% and 25%.
    const double w = largest > 0 ? value / largest * plotW : 0;
    canvas.Text(Left - 8, y + BarHeight * 0.65, name, 12, "end", "#222");
    // A zero value still shows as a sliver one pixel wide.
    canvas.Rect(Left, y, std::max(w, 1.0), BarHeight, Colours[i % Colours.size()]);
    const double share = total > 0 ? value / total * 100 : 0;
    canvas.Text(Left + w + 8, y + BarHeight * 0.65, fmt::format("{:.3g} ({:.1f}%)", value, share), 12, "start", "#222");
  }
  return canvas.Document();
}
