#pragma once
// A text colour and the colour it is drawn on, for checking that text reads (WCAG 2 contrast).
#include "platform/render/Color.h"

struct TextPair {
  enum class Size { Normal, Large };  // large: bold text of about 14 points and more

  const char* what;
  Color text;
  Color background;  // may be translucent: then it lies over `under`
  Size size = Size::Normal;
  Color under = Color::White();

  // WCAG 2 relative luminance of an opaque colour, 0 (black) to 1 (white).
  static double Luminance(Color color);
  // (lighter + 0.05) / (darker + 0.05) of text and background, 1 to 21.
  double ContrastRatio() const;
  // 4.5 for normal text, 3 for large.
  double RequiredRatio() const { return size == Size::Large ? 3.0 : 4.5; }
};
