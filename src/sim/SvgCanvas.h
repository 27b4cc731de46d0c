#pragma once
// A tiny SVG writer: rectangles, lines, polylines and text on a canvas of fixed size, y down as
// SVG has it. Texts are escaped; numbers are written with a fixed precision so the same drawing
// gives the same file.
#include <string>
#include <utility>
#include <vector>

class SvgCanvas {
 public:
  SvgCanvas(int width, int height);

  void Rect(double x, double y, double w, double h, const std::string& fill, const std::string& stroke = "none");
  void Line(double x1, double y1, double x2, double y2, const std::string& stroke, double width = 1,
            const std::string& dash = "");
  void Polyline(const std::vector<std::pair<double, double>>& points, const std::string& stroke, double width = 2);
  // anchor: "start", "middle" or "end"; rotate in degrees about the text's point.
  void Text(double x, double y, const std::string& text, int size = 12, const std::string& anchor = "start",
            const std::string& fill = "#222", double rotate = 0);

  int Width() const { return width; }
  int Height() const { return height; }
  std::string Document() const;

  static std::string Escape(const std::string& text);
  static std::string Number(double value);

 private:
  int width;
  int height;
  std::string body;
};
