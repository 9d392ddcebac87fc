#pragma once
// A rotation as a unit quaternion {x, y, z, w}.
//
// Euler angles are in degrees and apply about z first, then x, then y (roll, pitch, yaw),
// so euler({0, 90, 0}) turns forward (0, 0, 1) to the right (1, 0, 0). eulerAngles() gives
// angles in [0, 360) that rebuild the same rotation.
//
//   Quaternion turn = Quaternion::euler({0, 90, 0});
//   Vector3 facing = turn * Vector3::forward();   // (1, 0, 0)
#include <cmath>
#include <numbers>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // `degrees` about `axis` (need not be unit length); a zero axis gives identity.
  static Quaternion angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    float half = degrees * kRadians * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }

  static Quaternion euler(Vector3 degrees) {
    return angleAxis(degrees.y, Vector3::up()) * angleAxis(degrees.x, Vector3::right()) *
           angleAxis(degrees.z, Vector3::forward());
  }

  // a * b rotates by b first, then by a.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }

  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2 u x (u x v), with u the vector part: no matrix needed.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::cross(u, t);
  }

  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  Quaternion normalized() const {
    float m = std::sqrt(dot(*this, *this));
    return m > 1e-6f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
  }

  // The inverse rotation; for a zero quaternion, identity.
  constexpr Quaternion inverse() const {
    float n = dot(*this, *this);
    if (n <= 0) return identity();
    return {-x / n, -y / n, -z / n, w / n};
  }

  Vector3 eulerAngles() const {
    Quaternion q = normalized();
    // The matrix entries that the z-x-y order leaves readable.
    float m12 = 2 * (q.y * q.z - q.w * q.x);  // -sin(pitch)
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float pitch, yaw, roll;
    if (std::fabs(m12) < 0.99999f) {
      pitch = std::asin(-m12);
      yaw = std::atan2(m02, m22);
      roll = std::atan2(m10, m11);
    } else {
      // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
      float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
      float m20 = 2 * (q.x * q.z - q.w * q.y);
      pitch = m12 < 0 ? kPi / 2 : -kPi / 2;
      yaw = std::atan2(-m20, m00);
      roll = 0;
    }
    return {wrap(pitch / kRadians), wrap(yaw / kRadians), wrap(roll / kRadians)};
  }

 private:
  static constexpr float kPi = std::numbers::pi_v<float>;
  static constexpr float kRadians = kPi / 180.0f;
  static float wrap(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
  }
};

}  // namespace engine
