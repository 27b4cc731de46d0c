/*
 * Builds, combines and inverts transforms whose columns are (a, b), (c, d) and the translation
 * (tx, ty).
 */
#include "platform/math/Affine2D.h"

#include <cmath>

namespace {

// Quarter turns come out exact so that rotated rectangles keep their corners on whole units.
bool ExactQuarterTurn(float degrees, float& cosine, float& sine) {
  const float turns = degrees / 90.0f;
  if (turns != std::floor(turns)) return false;
  // Reducing by fmod first keeps large angles within int range; adding 4 makes negatives positive.
  // So -90 gives -1, then 3, which is cosine 0 and sine -1.
  const int quarter = ((static_cast<int>(std::fmod(turns, 4.0f)) % 4) + 4) % 4;
  static constexpr float kCos[] = {1, 0, -1, 0};
  static constexpr float kSin[] = {0, 1, 0, -1};
  cosine = kCos[quarter];
  sine = kSin[quarter];
  return true;
}

}  // namespace

Affine2D Affine2D::Rotation(float degreesCounterClockwise) {
  float cosine = 1, sine = 0;
  if (!ExactQuarterTurn(degreesCounterClockwise, cosine, sine)) {
    const double radians = static_cast<double>(degreesCounterClockwise) * 3.14159265358979323846 / 180.0;
    cosine = static_cast<float>(std::cos(radians));
    sine = static_cast<float>(std::sin(radians));
  }
  return {cosine, sine, -sine, cosine, 0, 0};
}

// The right operand applies first: Translation({10, 0}) * Scaling({2, 2}) takes (1, 1) to (2, 2),
// then to (12, 2).
Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
  const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
  if (std::abs(det) < 1e-12) return Identity();
  const float ia = static_cast<float>(d / det), ib = static_cast<float>(-b / det);
  const float ic = static_cast<float>(-c / det), id = static_cast<float>(a / det);
  // The translation is undone through the inverted linear part: scale 2 with tx 10 inverts to
  // scale 0.5 with tx -5, so 12 goes back to 1.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}
