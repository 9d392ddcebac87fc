/*
 * Pins the easing curves by exact values at a few points, by their behaviour at and beyond both
 * ends, and by the mapping from stored numbers to methods.
 */
#include <gtest/gtest.h>

#include "engine/math/Easing.h"

namespace engine::ease {
namespace {

struct Sample {
  Curve curve;
  float at[3];  // the value at t = 0.25, 0.5, 0.75
};

// OutQuad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375. InBounce mirrors OutBounce: its
// value at 0.25 is 1 - 0.97265625 = 0.02734375.
TEST(Easing, PinnedCurvesGiveTheirValuesAtTheQuarters) {
  const Sample samples[] = {
      {Curve::Linear, {0.25f, 0.5f, 0.75f}},
      {Curve::OutQuad, {0.4375f, 0.75f, 0.9375f}},
      {Curve::InBounce, {0.02734375f, 0.234375f, 0.52734375f}},
      {Curve::OutBounce, {0.47265625f, 0.765625f, 0.97265625f}},
  };
  for (const auto& s : samples) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(apply(s.curve, 0.25f * (i + 1)), s.at[i]) << int(s.curve) << " at " << i;
    }
  }
  EXPECT_EQ(kDefaultCurve, Curve::OutQuad);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  // This relies on the enum running from 0 without gaps and ending with InOutBounce; a curve added
  // after that one would not be reached.
  for (int c = 0; c <= static_cast<int>(Curve::InOutBounce); ++c) {
    const auto curve = static_cast<Curve>(c);
    EXPECT_EQ(apply(curve, 0.f), 0.f) << c;
    EXPECT_EQ(apply(curve, 1.f), 1.f) << c;
    // Times outside 0 to 1 are clamped to the nearer end.
    EXPECT_EQ(apply(curve, -0.5f), 0.f) << c;
    EXPECT_EQ(apply(curve, 3.f), 1.f) << c;
    // Continuous near the ends: no curve jumps on its first or last step.
    EXPECT_NEAR(apply(curve, 1e-6f), 0.f, 0.01f) << c;
    EXPECT_NEAR(apply(curve, 1 - 1e-6f), 1.f, 0.01f) << c;
  }
}

TEST(Easing, TheToolkitsStoredNumbersNameTheirMethods) {
  EXPECT_EQ(methodFromNumber(4), Method::BounceIn);
  EXPECT_FLOAT_EQ(apply(methodFromNumber(4), 0.5f), 0.234375f);
  EXPECT_FLOAT_EQ(apply(Method::Linear, 0.3f), 0.3f);
  // Numbers without a method, negative ones included, fall back to Linear.
  EXPECT_EQ(methodFromNumber(99), Method::Linear);
  EXPECT_EQ(methodFromNumber(-1), Method::Linear);
  // Ease-in starts slow, ease-out fast, in-out is symmetric about the middle.
  EXPECT_LT(apply(Method::EaseIn, 0.25f), 0.25f);
  EXPECT_GT(apply(Method::EaseOut, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(apply(Method::EaseInOut, 0.5f), 0.5f);
}

}  // namespace
}  // namespace engine::ease
