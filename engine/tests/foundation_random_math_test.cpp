/*
 * Pins down the random generator and the vector, quaternion, rectangle, bounds and colour types by
 * exact values and edge cases. Every random test seeds the shared generator before it draws, so
 * its result does not depend on which tests ran earlier. Rotations are judged mainly by the
 * vectors they turn, within a tolerance, because different angles can name the same rotation.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/Random.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(Random, OneSeedGivesOneSequenceOnEveryMachine) {
  // Recorded once: a different mapping or a std:: distribution would change these.
  Random::seed(20240101);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(Random::range(1, 101));
  EXPECT_EQ(draws, (std::vector<int>{67, 11, 20, 17, 71, 2, 11, 70}));
  // The same seed starts the sequence over, so these two floats come from its beginning, not from
  // after the eight integers.
  Random::seed(20240101);
  EXPECT_FLOAT_EQ(Random::value(), 0.0282962341f);
  EXPECT_FLOAT_EQ(Random::value(), 0.974696159f);
}

TEST(Random, AnIntegerRangeExcludesItsUpperEndAndAnEmptyOneGivesItsLowerEnd) {
  Random::seed(7);
  std::set<int> seen;
  // With a fixed seed the outcome repeats, and 2000 draws over six values leave practically no
  // chance of missing one.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::range(-2, 4));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));

  EXPECT_EQ(Random::range(5, 5), 5);
  EXPECT_EQ(Random::range(5, -3), 5);
  // The span from INT_MIN to INT_MAX is 4294967295, more than an int holds, so subtracting the
  // ends as ints would overflow.
  for (int i = 0; i < 100; ++i) EXPECT_LT(Random::range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, FloatDrawsStayInsideTheirClosedRange) {
  Random::seed(11);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  // About 20 of 20000 even draws fall in each outer thousandth, so both ends must really be
  // reached.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
  float reversed = Random::range(3.0f, 1.0f);
  EXPECT_TRUE(reversed >= 1.0f && reversed <= 3.0f);
}

void expectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Quaternion, EulerTurnsAboutZThenXThenY) {
  expectNear(Quaternion::euler({0, 90, 0}) * Vector3::forward(), Vector3::right());
  expectNear(Quaternion::euler({90, 0, 0}) * Vector3::forward(), -Vector3::up());
  expectNear(Quaternion::euler({0, 0, 90}) * Vector3::right(), Vector3::up());
  // z first, then y: right turns up about z, and up stays up about y.
  expectNear(Quaternion::euler({0, 90, 90}) * Vector3::right(), Vector3::up());
  // The right-hand factor turns first. {1, 2, 3} becomes {-2, 1, 3} about z and then {3, 1, 2}
  // about y; three different components show up any swapped axis.
  Quaternion composed = Quaternion::angleAxis(90, Vector3::up()) * Quaternion::angleAxis(90, Vector3::forward());
  expectNear(composed * Vector3{1, 2, 3}, Quaternion::euler({0, 90, 90}) * Vector3{1, 2, 3});
}

TEST(Quaternion, EulerAnglesRebuildTheSameRotationAndInverseUndoesIt) {
  // With x at 90 or 270 the y and z turns share one axis, so many angle pairs give the same
  // rotation; hence the loop compares rebuilt rotations and not the angles.
  const Vector3 angles[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {300, 10, 0}, {90, 30, 0}, {270, 0, 40}};
  const Vector3 probes[] = {{1, 2, 3}, {-4, 0.5f, 2}};
  for (Vector3 e : angles) {
    Quaternion q = Quaternion::euler(e);
    Vector3 back = q.eulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    Quaternion rebuilt = Quaternion::euler(back);
    for (Vector3 p : probes) {
      expectNear(rebuilt * p, q * p, 1e-3f);
      expectNear(q.inverse() * (q * p), p);
    }
  }
  expectNear(Quaternion::euler({30, 45, 60}).eulerAngles(), {30, 45, 60}, 1e-3f);
  EXPECT_EQ(Quaternion::angleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(Vectors, BasicsHoldAtTheirEdges) {
  // Dividing by the zero length would give NaN, which equals nothing, so this also catches that.
  EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
  EXPECT_FLOAT_EQ(Vector3(3, 0, 4).normalized().magnitude(), 1.0f);
  EXPECT_EQ(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_FLOAT_EQ(Vector3::distance({1, 1, 1}, {1, 4, 5}), 5.0f);
  EXPECT_EQ(Vector3::lerp({0, 0, 0}, {10, 0, 0}, 2.0f), (Vector3{10, 0, 0}));
  EXPECT_EQ(Vector2::lerp({0, 0}, {4, 8}, 0.25f), (Vector2{1, 2}));
  EXPECT_FLOAT_EQ(Vector2::dot({1, 2}, {3, 4}), 11.0f);
}

TEST(RectAndBounds, EdgesCountAsDocumented) {
  Rect r{0, 0, 10, 5};
  EXPECT_TRUE(r.contains({0, 0}));
  EXPECT_FALSE(r.contains({10, 2}));  // max edge belongs to the neighbour
  EXPECT_TRUE(r.overlaps({9, 4, 5, 5}));
  EXPECT_FALSE(r.overlaps({10, 0, 5, 5}));  // a shared edge is no overlap
  EXPECT_EQ(Rect::minMax(1, 2, 4, 6), (Rect{1, 2, 3, 4}));

  Bounds b = Bounds::fromMinMax({-1, 0, 0}, {1, 2, 4});
  EXPECT_EQ(b.center, (Vector3{0, 1, 2}));
  EXPECT_EQ(b.size(), (Vector3{2, 2, 4}));
  EXPECT_TRUE(b.contains({1, 2, 4}));  // faces are inside
  EXPECT_FALSE(b.contains({1, 2, 4.01f}));
  EXPECT_TRUE(b.intersects(Bounds::fromMinMax({1, 2, 4}, {3, 3, 5})));  // touching
  EXPECT_FALSE(b.intersects(Bounds::fromMinMax({1.5f, 0, 0}, {3, 3, 5})));
  // Only the sides the point lies beyond move: x max goes from 1 to 5 and y min from 0 to -1.
  b.encapsulate(Vector3{5, -1, 1});
  EXPECT_EQ(b.min(), (Vector3{-1, -1, 0}));
  EXPECT_EQ(b.max(), (Vector3{5, 2, 4}));
  b.encapsulate(Bounds::fromCenterSize({0, 0, 0}, {1, 1, 1}));
  EXPECT_EQ(b.max(), (Vector3{5, 2, 4}));  // never shrinks
}

TEST(Color, BytesSurviveARoundTripAndFloatsAreClamped) {
  Color32 c{12, 200, 255, 0};
  EXPECT_EQ(c.toColor().toColor32(), c);
  // 1.5 and -0.2 are held to 1 and 0, and 0.5 * 255 = 127.5 rounds up to 128.
  EXPECT_EQ((Color{1.5f, -0.2f, 0.5f, 1}.toColor32()), (Color32{255, 0, 128, 255}));
  EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace engine
