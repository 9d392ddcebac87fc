/*
 * Does componentwise arithmetic on float pairs, with lengths, distances and interpolation built on
 * those operators. The compound assignments go through the plain operators, so a change to one of
 * those reaches both forms.
 */
#pragma once
// A 2D vector of floats (screen points, UI sizes, 2D physics). Plain value; == is exact.
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // s is not checked: dividing by zero gives infinities or NaNs, which is why normalized() tests
  // the length first.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }
  constexpr bool operator==(const Vector2&) const = default;

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // The zero vector stays zero rather than turning into NaNs.
  Vector2 normalized() const {
    float m = magnitude();
    // Lengths of 1e-5 or less count as zero, so a tiny vector loses its direction; (3, 4) has
    // length 5 and gives (0.6, 0.8).
    return m > 1e-5f ? *this / m : zero();
  }

  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // t is clamped to [0, 1].
  static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // At t = 1 this is a + (b - a), which rounding can leave slightly off b, so an exact ==
    // against b may fail.
    return a + (b - a) * t;
  }
};

}  // namespace engine
