/*
 * Computes contrast by flattening translucent colours to opaque ones, then comparing their
 * luminances.
 */
#include "platform/render/TextPair.h"

#include <algorithm>
#include <cmath>

namespace {
double Linear(float channel) {
  const double c = channel;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Color Over(Color top, Color bottom) {
  const float a = top.a;
  return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a), top.b * a + bottom.b * (1 - a), 1};
}
}  // namespace

double TextPair::Luminance(Color color) {
  return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

double TextPair::ContrastRatio() const {
  // The background is flattened first, since the text is blended over the result and Luminance
  // ignores alpha. White on black gives 1.05 / 0.05 = 21.
  const Color back = Over(background, under);
  const double a = Luminance(Over(text, back)), b = Luminance(back);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
