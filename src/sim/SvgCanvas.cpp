/*
 * Builds an SVG file as text: drawing calls append elements to body, and Document wraps them in
 * the root element. Viewers paint elements in that order, so later calls cover earlier ones. Text
 * escapes the string it shows; colours, dashes and anchors go in as given and must already be
 * valid attribute values.
 */
#include "sim/SvgCanvas.h"

#include <fmt/format.h>

SvgCanvas::SvgCanvas(int width, int height) : width(width), height(height) {}

std::string SvgCanvas::Number(double value) { return fmt::format("{:.2f}", value); }

std::string SvgCanvas::Escape(const std::string& text) {
  std::string out;
  // Works on the source characters one by one, so the & of an added entity is not escaped again.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void SvgCanvas::Rect(double x, double y, double w, double h, const std::string& fill, const std::string& stroke) {
  body += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\" stroke=\"{}\"/>\n", Number(x),
                      Number(y), Number(w), Number(h), fill, stroke);
}

void SvgCanvas::Line(double x1, double y1, double x2, double y2, const std::string& stroke, double width,
                     const std::string& dash) {
  body += fmt::format("<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"{}\" stroke-width=\"{}\"{}/>\n",
                      Number(x1), Number(y1), Number(x2), Number(y2), stroke, Number(width),
                      dash.empty() ? "" : " stroke-dasharray=\"" + dash + "\"");
}

void SvgCanvas::Polyline(const std::vector<std::pair<double, double>>& points, const std::string& stroke,
                         double width) {
  if (points.empty()) return;
  std::string list;
  // The points (1, 2) and (3, 4.5) become "1.00,2.00 3.00,4.50".
  for (const auto& [x, y] : points) list += (list.empty() ? "" : " ") + Number(x) + "," + Number(y);
  body += fmt::format(
      "<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{}\" stroke-linejoin=\"round\"/>\n", list,
      stroke, Number(width));
}

void SvgCanvas::Text(double x, double y, const std::string& text, int size, const std::string& anchor,
                     const std::string& fill, double rotate) {
  // The turn is about the text's own point, since a rotation without a centre would swing it
  // around the canvas origin.
  const std::string turn =
      rotate == 0 ? "" : fmt::format(" transform=\"rotate({} {} {})\"", Number(rotate), Number(x), Number(y));
  body += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"{}\" text-anchor=\"{}\" fill=\"{}\"{}>{}</text>\n",
                      Number(x), Number(y), size, anchor, fill, turn, Escape(text));
}

std::string SvgCanvas::Document() const {
  // The white background comes first or it would hide the drawing. body is passed as an argument,
  // so braces in it are not read as format fields.
  return fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
      "font-family=\"sans-serif\">\n<rect width=\"{0}\" height=\"{1}\" fill=\"#ffffff\"/>\n{2}</svg>\n",
      width, height, body);
}
