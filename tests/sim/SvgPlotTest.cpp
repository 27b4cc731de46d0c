/*
 * Renders small plots and bar charts to SVG text and searches that text for the marks that matter,
 * then checks the text form of the progress bar. Nothing is compared as a whole picture, so layout
 * can change without breaking these tests.
 */
#include "sim/SvgPlot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/ProgressBar.h"
#include "sim/SvgBarChart.h"
#include "sim/SvgCanvas.h"

namespace {

// The search resumes one character after each hit, so overlapping matches count too.
size_t Count(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

TEST(SvgPlotTest, DrawsOneLineASeriesWithALegendAndEscapedTexts) {
  SvgPlot plot("Coins & <levels>", "days", "coins");
  plot.AddSeries("a", {{0, 1}, {1, 2}, {2, 4}});
  plot.AddSeries("b", {{0, 3}, {2, 1}});
  const std::string svg = plot.Render();
  EXPECT_TRUE(svg.starts_with("<svg "));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_EQ(Count(svg, "<polyline "), 2u);
  EXPECT_NE(svg.find("Coins &amp; &lt;levels&gt;"), std::string::npos);
  EXPECT_EQ(svg.find("<levels>"), std::string::npos);
}

TEST(SvgPlotTest, ALogarithmicAxisLeavesOutWhatItCannotShow) {
  SvgPlot plot("p", "x", "y");
  plot.SetLogY(true);
  // Zero and -5 have no logarithm and infinity has no place on the axis, leaving (2, 10) and (3,
  // 1e6).
  plot.AddSeries("s", SvgPlot::Points{{0, 0}, {1, -5}, {2, 10}, {3, 1e6}, {4, INFINITY}});
  const std::string svg = plot.Render();
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  const size_t points = svg.find("points=\"");
  ASSERT_NE(points, std::string::npos);
  // The 8 skips the opening points=" so the search finds the closing quote. Each point is written
  // with one comma, so two commas mean two points.
  EXPECT_EQ(Count(svg.substr(points, svg.find('"', points + 8) - points), ","), 2u);
  EXPECT_NE(svg.find(">1e6<"), std::string::npos);
}

TEST(SvgPlotTest, NoDataIsSaidNotDrawn) {
  SvgPlot plot("p", "x", "y");
  plot.AddSeries("s", {});
  EXPECT_NE(plot.Render().find("no data"), std::string::npos);
}

TEST(SvgPlotTest, BarsShowTheirShareOfTheTotal) {
  SvgBarChart chart("spent");
  chart.AddBar("trees", 75);
  chart.AddBar("floors", 25);
  // The total is 100. An empty bar still gets its label.
  chart.AddBar("nothing", 0);
  const std::string svg = chart.Render();
  EXPECT_NE(svg.find("75 (75.0%)"), std::string::npos);
  EXPECT_NE(svg.find("25 (25.0%)"), std::string::npos);
  EXPECT_NE(svg.find("0 (0.0%)"), std::string::npos);
}

TEST(ProgressBarTest, TextFillsWithTheShareDone) {
  // With ten cells, 0.5 fills five. Shares outside 0 to 1 are clamped, and NaN reads as nothing
  // done.
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "[----------]   0%"}, {0.5, "[#####-----]  50%"}, {1, "[##########] 100%"},
      {2, "[##########] 100%"}, {-1, "[----------]   0%"},  {std::nan(""), "[----------]   0%"},
  };
  for (const auto& [share, text] : cases) EXPECT_EQ(ProgressBar::Text(share, 10), text) << share;
}

}  // namespace
