#pragma once
// The world shapes that trigger contacts test, and whether two of them touch.
//
// A box, 2D or 3D, is an affine image of a cube: a centre and three half-edge vectors, so it
// turns, scales and (under a turned parent of unequal scale) shears with its transform exactly as
// its collider's queries do. A circle is a centre and a radius in its z plane. 2D shapes are
// tested in the xy plane; their z is ignored.
//
// Touching means overlapping with positive area (the shared-edge rule): boxes that share only an
// edge or a corner, circles that meet at one point, do not touch. "Positive" leaves a margin of
// float rounding, a few millionths of the coordinates' size, so two boxes laid edge to edge by
// arithmetic do not touch by a rounding error. In 3D, solid boxes touch when they share volume
// (a shared face is an edge of this rule); a flat box (one size 0, as UI colliders are) touches a
// solid one it cuts through, and a flat box in the same plane with which it shares area.
// A box with fewer than two sizes above 0, or a circle of radius 0, touches nothing.
// Each collider makes its own (Collider::contactShape); that code is here, beside the overlap tests.
#include <array>
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine::physics {

struct Shape {
  enum class Kind : uint8_t { None, Box, Circle };
  Kind kind = Kind::None;
  Vector3 center;
  std::array<Vector3, 3> halfAxes{};  // a box's; the third is zero for a 2D or flat box
  float radius = 0;                   // a circle's
  bool flat = false;                  // a 3D box with one size 0

  // The world axis-aligned box around the shape (z ignored for 2D shapes).
  Bounds bounds() const;
};

// Both shapes of one world: 2D with 2D, 3D with 3D.
bool touching2D(const Shape& a, const Shape& b);
bool touching3D(const Shape& a, const Shape& b);

}  // namespace engine::physics
