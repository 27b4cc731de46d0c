#pragma once
// A horizontal bar chart written as SVG: one bar a named value, labelled with the value and its
// share of the total.
#include <string>
#include <utility>
#include <vector>

class SvgBarChart {
 public:
  explicit SvgBarChart(std::string title) : title(std::move(title)) {}
  void AddBar(std::string name, double value) { bars.emplace_back(std::move(name), value); }
  std::string Render(int width = 760) const;

 private:
  std::string title;
  std::vector<std::pair<std::string, double>> bars;
};
