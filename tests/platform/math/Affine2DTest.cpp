/*
 * Checks turning, moving and scaling of 2D points against results worked out by hand. Comparisons
 * go through ExpectNear, which allows 1e-4 of rounding on each axis, except for one quarter turn
 * that is compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/math/Affine2D.h"

namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

}  // namespace

TEST(Affine2DTest, RotationTurnsCounterClockwise) {
  struct Case {
    float degrees;
    Vec2 expected;
  };
  const Case cases[] = {{0, {1, 0}},
                        {90, {0, 1}},
                        {180, {-1, 0}},
                        {270, {0, -1}},
                        {-90, {0, -1}},
                        {450, {0, 1}},
                        {45, {0.70710678f, 0.70710678f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    ExpectNear(Affine2D::Rotation(c.degrees).Apply({1, 0}), c.expected);
  }
  // Quarter turns are exact.
  EXPECT_EQ(Affine2D::Rotation(90).Apply({3, 4}), (Vec2{-4, 3}));
}

TEST(Affine2DTest, ProductAppliesTheRightHandSideFirst) {
  const Affine2D move = Affine2D::Translation({10, 0});
  const Affine2D turn = Affine2D::Rotation(90);
  // Here (1, 0) is turned to (0, 1) and then moved to (10, 1); in the other order it is moved to
  // (11, 0) and then turned to (0, 11).
  ExpectNear((move * turn).Apply({1, 0}), {10, 1});
  ExpectNear((turn * move).Apply({1, 0}), {0, 11});
}

TEST(Affine2DTest, InverseUndoesAndSingularGivesIdentity) {
  const Affine2D m = Affine2D::Translation({5, -3}) * Affine2D::Rotation(30) * Affine2D::Scaling({2, 0.5f});
  ExpectNear(m.Inverse().Apply(m.Apply({7, 11})), {7, 11});
  // Scaling x by 0 loses it for good, so no inverse exists; the identity given instead leaves (3,
  // 4) as it is.
  const Affine2D flat = Affine2D::Scaling({0, 1});
  ExpectNear(flat.Inverse().Apply({3, 4}), {3, 4});
}
