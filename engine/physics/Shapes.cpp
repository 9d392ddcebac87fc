#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/Transform.h"

namespace engine::physics {
namespace {

Vector3 flattened(Vector3 v) { return {v.x, v.y, 0}; }

// The margin of rounding, relative to the size of the coordinates on an axis.
constexpr float kRelativeMargin = 1e-5f;

bool isZero(Vector3 v) { return v.sqrMagnitude() == 0; }

struct Projection {
  float at, radius;
};

// Half the width of the shape's shadow on a unit axis.
float radiusOn(const Shape& shape, Vector3 axis) {
  if (shape.kind == Shape::Kind::Circle) return shape.radius;
  float radius = 0;
  for (const Vector3& half : shape.halfAxes) radius += std::abs(Vector3::dot(half, axis));
  return radius;
}

bool isUpright(const Shape& box) { return box.halfAxes[0].y == 0 && box.halfAxes[1].x == 0; }

// Whether the unit axis keeps the shapes' overlap below positive area. A projection of no
// width (a flat box seen edge-on) must lie strictly inside the other's, or on it when both
// have none.
bool separates(const Shape& a, const Shape& b, Vector3 axis, float radiusA, float radiusB) {
  const Projection pa{Vector3::dot(a.center, axis), radiusA}, pb{Vector3::dot(b.center, axis), radiusB};
  const float margin =
      kRelativeMargin * std::max({1.0f, std::abs(pa.at) + pa.radius, std::abs(pb.at) + pb.radius});
  const bool thinA = pa.radius <= margin, thinB = pb.radius <= margin;
  const float apart = std::abs(pa.at - pb.at);
  if (thinA && thinB) return apart > margin;
  if (thinA) return apart >= pb.radius - margin;
  if (thinB) return apart >= pa.radius - margin;
  return pa.radius + pb.radius - apart <= margin;
}

// The unit normal of two directions, or zero when they are (nearly) parallel.
Vector3 crossAxis(Vector3 a, Vector3 b) {
  const Vector3 n = Vector3::cross(a, b);
  const float length = n.magnitude();
  return length > 1e-6f * a.magnitude() * b.magnitude() && length > 0 ? n / length : Vector3::zero();
}

bool separatedOnAny(const Shape& a, const Shape& b, const Vector3* axes, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!isZero(axes[i]) && separates(a, b, axes[i], radiusOn(a, axes[i]), radiusOn(b, axes[i]))) return true;
  return false;
}

Vector3 perpendicular2D(Vector3 v) { return crossAxis(Vector3::forward(), v); }

// A box's face normals: for a flat box, its plane's normal and the in-plane normals of its edges.
std::array<Vector3, 3> faceNormals(const Shape& box) {
  const auto& [u, v, w] = box.halfAxes;
  if (box.flat) {
    const Vector3 n = crossAxis(u, v);
    return {n, crossAxis(n, u), crossAxis(n, v)};
  }
  return {crossAxis(u, v), crossAxis(v, w), crossAxis(w, u)};
}

}  // namespace

Bounds Shape::bounds() const {
  if (kind == Kind::Circle) return Bounds::fromCenterSize(center, {2 * radius, 2 * radius, 0});
  Vector3 extents;
  for (const Vector3& half : halfAxes) extents += Vector3{std::abs(half.x), std::abs(half.y), std::abs(half.z)};
  return {center, extents};
}

}  // namespace engine::physics

namespace engine {

using physics::Shape;

Shape CircleCollider2D::contactShape() const {
  Shape shape;
  const float r = worldRadius();
  if (!(r > 0)) return shape;
  shape.kind = Shape::Kind::Circle;
  shape.center = physics::flattened(worldCenter());
  shape.radius = r;
  return shape;
}

Shape BoxCollider2D::contactShape() const {
  Shape shape;
  if (!(size.x > 0 && size.y > 0)) return shape;
  const Transform& t = transform();
  const Vector3 local{offset.x, offset.y, 0};
  const Vector3 c = t.transformPoint(local);
  const Vector3 u = physics::flattened(t.transformPoint(local + Vector3{size.x / 2, 0, 0}) - c);
  const Vector3 v = physics::flattened(t.transformPoint(local + Vector3{0, size.y / 2, 0}) - c);
  if (Vector3::cross(u, v).z == 0) return shape;
  shape.kind = Shape::Kind::Box;
  shape.center = physics::flattened(c);
  shape.halfAxes = {u, v, Vector3::zero()};
  return shape;
}

Shape BoxCollider::contactShape() const {
  Shape shape;
  const Transform& t = transform();
  const Vector3 c = t.transformPoint(center);
  const float sizes[3] = {size.x, size.y, size.z};
  std::array<Vector3, 3> axes{};
  int solid = 0;
  for (int i = 0; i < 3; ++i) {
    if (!(sizes[i] > 0)) continue;
    Vector3 offset;
    (i == 0 ? offset.x : i == 1 ? offset.y : offset.z) = sizes[i] / 2;
    const Vector3 half = t.transformPoint(center + offset) - c;
    if (half.sqrMagnitude() != 0) axes[size_t(solid++)] = half;
  }
  if (solid < 2) return shape;
  shape.kind = Shape::Kind::Box;
  shape.center = c;
  shape.halfAxes = axes;
  shape.flat = solid == 2;
  return shape;
}

}  // namespace engine

namespace engine::physics {

bool touching2D(const Shape& a, const Shape& b) {
  using Kind = Shape::Kind;
  if (a.kind == Kind::None || b.kind == Kind::None) return false;
  if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
    const float apart = (a.center - b.center).magnitude();
    const float margin = kRelativeMargin * std::max({1.0f, a.center.magnitude() + a.radius, b.center.magnitude() + b.radius});
    return a.radius + b.radius - apart > margin;
  }
  if (a.kind == Kind::Circle) return touching2D(b, a);
  if (b.kind == Kind::Box && isUpright(a) && isUpright(b)) {
    // Unturned boxes, the most common: their bounds are their shapes.
    const Vector3 ea = a.bounds().extents, eb = b.bounds().extents;
    return !separates(a, b, Vector3::right(), ea.x, eb.x) && !separates(a, b, Vector3::up(), ea.y, eb.y);
  }
  Vector3 axes[4] = {perpendicular2D(a.halfAxes[0]), perpendicular2D(a.halfAxes[1])};
  size_t count = 2;
  if (b.kind == Kind::Box) {
    axes[count++] = perpendicular2D(b.halfAxes[0]);
    axes[count++] = perpendicular2D(b.halfAxes[1]);
  } else {
    // A circle and a convex polygon: the polygon's normals and the line from the centre to
    // the nearest corner are the only axes that can part them.
    const auto& [u, v, w] = a.halfAxes;
    Vector3 nearest = a.center + u + v;
    for (Vector3 corner : {a.center + u - v, a.center - u + v, a.center - u - v})
      if ((corner - b.center).sqrMagnitude() < (nearest - b.center).sqrMagnitude()) nearest = corner;
    const Vector3 toCentre = b.center - nearest;
    axes[count++] = isZero(toCentre) ? Vector3::zero() : toCentre / toCentre.magnitude();
  }
  return !separatedOnAny(a, b, axes, count);
}

bool touching3D(const Shape& a, const Shape& b) {
  if (a.kind != Shape::Kind::Box || b.kind != Shape::Kind::Box) return false;
  const std::array<Vector3, 3> na = faceNormals(a), nb = faceNormals(b);
  // Two flat boxes share area only in one plane; crossing at an angle they share a line.
  if (a.flat && b.flat && Vector3::cross(na[0], nb[0]).magnitude() > 1e-4f) return false;
  Vector3 axes[15];
  size_t count = 0;
  for (const Vector3& n : na) axes[count++] = n;
  for (const Vector3& n : nb) axes[count++] = n;
  for (const Vector3& ea : a.halfAxes) {
    if (isZero(ea)) continue;
    for (const Vector3& eb : b.halfAxes)
      if (!isZero(eb)) axes[count++] = crossAxis(ea, eb);
  }
  return !separatedOnAny(a, b, axes, count);
}

}  // namespace engine::physics
