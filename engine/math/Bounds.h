#pragma once
// An axis-aligned box as a centre and half-sizes (extents). contains() and intersects()
// include the faces: a point on a face is inside, boxes that touch intersect.
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  static constexpr Bounds fromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  static constexpr Bounds fromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }

  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr Vector3 size() const { return extents * 2.0f; }

  constexpr bool contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool intersects(const Bounds& o) const {
    Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }

  // Grows to hold the point or box; never shrinks.
  constexpr void encapsulate(Vector3 p) { *this = fromMinMax(Vector3::min(min(), p), Vector3::max(max(), p)); }
  constexpr void encapsulate(const Bounds& o) {
    *this = fromMinMax(Vector3::min(min(), o.min()), Vector3::max(max(), o.max()));
  }

  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
