#pragma once
// A line chart written as SVG: one or more named series over shared axes, the y axis linear or
// logarithmic, ticks at round values, a legend when there is more than one series.
#include <string>
#include <utility>
#include <vector>

class SvgPlot {
 public:
  using Points = std::vector<std::pair<double, double>>;

  SvgPlot(std::string title, std::string xLabel, std::string yLabel);

  // Values of 0 or less are left out of a logarithmic axis.
  void SetLogY(bool on) { logY = on; }
  void AddSeries(std::string name, Points points);

  std::string Render(int width = 760, int height = 440) const;

 private:
  struct Series {
    std::string name;
    Points points;
  };

  std::string title;
  std::string xLabel;
  std::string yLabel;
  bool logY = false;
  std::vector<Series> series;
};
