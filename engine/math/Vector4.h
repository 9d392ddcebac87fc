#pragma once
// A 4D vector of floats (shader parameters, packed rectangles). Plain value; == is exact.

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace engine
