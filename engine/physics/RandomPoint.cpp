/*
 * Draws x and y into locals before z, so the seeded sequence is consumed in fixed order.
 */
#include "engine/physics/RandomPoint.h"

#include "engine/Random.h"

namespace engine::physics {

Vector3 randomPointIn(const Bounds& box) {
  const Vector3 lo = box.min(), hi = box.max();
  const float x = Random::range(lo.x, hi.x);
  const float y = Random::range(lo.y, hi.y);
  return {x, y, Random::range(lo.z, hi.z)};
}

}  // namespace engine::physics
