/*
 * Checks Easing::Evaluate against a table of known points, then the two ends of each curve up to
 * Ease::Count, then the height of the back-out overshoot. The curves are called directly, with no
 * tween or frame involved.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

void PrintTo(const EaseCase& c, std::ostream* out) { *out << Easing::Name(c.ease) << " at " << c.t; }

class EasingValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingValues, MatchTheStandardCurves) {
  const auto& c = GetParam();
  EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f) << Easing::Name(c.ease) << " at " << c.t;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EasingValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::OutQuint, 0.5f, 0.96875f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
                      // Back-out overshoots by the standard 1.70158: peak about 1.0996 near t = 0.59.
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f}));

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-4f) << Easing::Name(ease);
    EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-4f) << Easing::Name(ease);
  }
}

TEST(Easing, OutBackPeaksAboveOne) {
  float peak = 0;
  // Steps of 0.01 land close enough to the top for the 1e-3 tolerance, since the curve is flat
  // there.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 100.0f));
  EXPECT_NEAR(peak, 1.0996f, 1e-3f);
}

}  // namespace
