/*
 * Draws line series as an SVG chart with a grid, tick labels and, for several series, a legend.
 * AddSeries collects points; Render finds their common range, maps it to the plot area and draws
 * frame, grid, then lines, so the lines lie on top. With logY set, the vertical range and
 * positions are kept as exponents of ten.
 */
#include "sim/SvgPlot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "sim/SvgCanvas.h"

namespace {

constexpr double Left = 80, Right = 24, Top = 44, Bottom = 56;
const std::vector<std::string> Colours = {"#2e7d32", "#1565c0", "#c62828", "#ef6c00", "#6a1b9a", "#00838f"};

std::string TickText(double value) {
  if (value == 0) return "0";
  if (std::fabs(value) >= 1e5 || std::fabs(value) < 1e-2) return fmt::format("{:.0e}", value);
  return fmt::format("{:g}", value);
}

// Round steps (1, 2, 5 times a power of ten) giving about `wanted` ticks over [low, high].
std::vector<double> LinearTicks(double low, double high, int wanted) {
  const double span = high - low;
  if (!(span > 0)) return {low};
  const double raw = span / wanted;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = power;
  // 0 to 7 with 8 wanted gives raw 0.875 and power 0.1; the first fit is 10 * 0.1, a step of 1.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw) {
      step = m * power;
      break;
    }
  std::vector<double> ticks;
  // The small tolerance keeps the last tick when repeated adding lands just above high.
  for (double t = std::ceil(low / step) * step; t <= high + step * 1e-9; t += step) ticks.push_back(t);
  return ticks;
}

}  // namespace

SvgPlot::SvgPlot(std::string title, std::string xLabel, std::string yLabel)
    : title(std::move(title)), xLabel(std::move(xLabel)), yLabel(std::move(yLabel)) {}

void SvgPlot::AddSeries(std::string name, Points points) {
  // Filtering happens at adding time, so logY must be set first; a 0 kept from before would reach
  // log10 in Render.
  if (logY) std::erase_if(points, [](const auto& p) { return !(p.second > 0) || !std::isfinite(p.second); });
  series.push_back({std::move(name), std::move(points)});
}

std::string SvgPlot::Render(int width, int height) const {
  SvgCanvas canvas(width, height);
  canvas.Text(width / 2.0, 26, title, 16, "middle", "#111");
  const double plotW = width - Left - Right, plotH = height - Top - Bottom;

  double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
  for (const Series& s : series)
    for (const auto& [x, y] : s.points) {
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      const double v = logY ? std::log10(y) : y;
      xMin = std::min(xMin, x), xMax = std::max(xMax, x), yMin = std::min(yMin, v), yMax = std::max(yMax, v);
    }
  if (!std::isfinite(xMin)) {
    canvas.Text(width / 2.0, height / 2.0, "no data", 14, "middle", "#777");
    return canvas.Document();
  }
  if (!logY) yMin = std::min(yMin, 0.0);
  // Whole decades: values from 30 to 4000 have exponents 1.48 to 3.6 and get an axis from 1 to 4.
  if (logY) yMin = std::floor(yMin), yMax = std::ceil(yMax);
  // A single point or a flat line would otherwise divide by zero in px and py.
  if (xMax <= xMin) xMax = xMin + 1;
  if (yMax <= yMin) yMax = yMin + 1;
  auto px = [&](double x) { return Left + (x - xMin) / (xMax - xMin) * plotW; };
  // SVG's y grows downwards, so the height is subtracted from the bottom edge. With logY the
  // caller passes v as an exponent.
  auto py = [&](double v) { return Top + plotH - (v - yMin) / (yMax - yMin) * plotH; };

  canvas.Rect(Left, Top, plotW, plotH, "#fafafa", "#bbbbbb");
  for (double t : LinearTicks(xMin, xMax, 8)) {
    canvas.Line(px(t), Top, px(t), Top + plotH, "#e3e3e3");
    canvas.Text(px(t), Top + plotH + 18, TickText(t), 11, "middle", "#444");
  }
  std::vector<double> yTicks;
  if (logY) {
    // Beyond 8 decades some are skipped: 20 decades give a line every 3.
    const double every = std::max(1.0, std::ceil((yMax - yMin) / 8));
    for (double e = yMin; e <= yMax + 1e-9; e += every) yTicks.push_back(e);
  } else {
    yTicks = LinearTicks(yMin, yMax, 6);
  }
  for (double t : yTicks) {
    canvas.Line(Left, py(t), Left + plotW, py(t), "#e3e3e3");
    canvas.Text(Left - 6, py(t) + 4, logY ? "1e" + fmt::format("{:g}", t) : TickText(t), 11, "end", "#444");
  }
  canvas.Text(Left + plotW / 2, height - 14, xLabel, 12, "middle", "#333");
  canvas.Text(18, Top + plotH / 2, yLabel, 12, "middle", "#333", -90);

  for (size_t i = 0; i < series.size(); ++i) {
    const std::string& colour = Colours[i % Colours.size()];
    Points line;
    // Points that are not finite are left out, and the line runs straight across the gap.
    for (const auto& [x, y] : series[i].points)
      if (std::isfinite(x) && std::isfinite(y)) line.emplace_back(px(x), py(logY ? std::log10(y) : y));
    canvas.Polyline(line, colour);
    if (series.size() > 1) {
      const double ly = Top + 14 + 16 * static_cast<double>(i);
      canvas.Line(Left + 10, ly - 4, Left + 30, ly - 4, colour, 3);
      canvas.Text(Left + 36, ly, series[i].name, 11, "start", "#222");
    }
  }
  return canvas.Document();
}
