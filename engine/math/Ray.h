#pragma once
// A half-line from an origin along a direction (kept normalised). Plain value.
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  Ray() = default;
  Ray(Vector3 from, Vector3 along) : origin(from), direction(along.normalized()) {}
  constexpr Vector3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
