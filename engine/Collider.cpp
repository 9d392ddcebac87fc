/*
 * Answers point and ray queries over the enabled colliders and keeps the shapes that trigger
 * contacts test. Enabling a collider inserts it into one shared registry sorted by serial, and
 * disabling removes it, so every query walks colliders in the order they were made. Ray queries
 * gather hits through castAll, which sorts them by distance, while each shape does its own hit
 * test, the boxes in their local space. Contacts are told separately when a collider is destroyed.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/Contacts.h"

namespace engine {
namespace {

// Incremented before use, so the first collider gets 1 and no number is given out twice.
uint64_t lastSerial = 0;

std::vector<Collider*>& registry() {
  static std::vector<Collider*> colliders;  // live ones, by serial
  return colliders;
}

// Slab test of a ray against the box [lo, hi] (faces included); a zero-thick box is hit where
// the ray crosses its plane.
std::optional<float> rayBox(Vector3 origin, Vector3 dir, Vector3 lo, Vector3 hi) {
  // Starting at 0 rejects boxes behind the ray and makes a ray that starts inside the box hit at
  // distance 0.
  float tMin = 0, tMax = kInfinity;
  const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
  const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of faces, the ray is between them for its whole length or not at all;
    // dividing by the direction here could give infinity or NaN.
    if (std::abs(d[axis]) < 1e-12f) {
      if (o[axis] < l[axis] || o[axis] > h[axis]) return std::nullopt;
      continue;
    }
    float t1 = (l[axis] - o[axis]) / d[axis], t2 = (h[axis] - o[axis]) / d[axis];
    // A ray running towards the negative side meets the high face first.
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    // The ray must be inside all the slabs at once: x over 2..4 and y over 5..6 leave tMin 5 above
    // tMax 4, a miss.
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

bool hasArea(Vector2 size) { return size.x > 0 && size.y > 0; }

// A shape's size as the world sees it. Scaled to nothing on an axis, it has no extent there:
// its inverse transform would put every point on its middle, so it would take every hit.
Vector3 seenSize(const Transform& at, Vector3 size) {
  const Vector3 scale = at.lossyScale();
  return {size.x * std::abs(scale.x), size.y * std::abs(scale.y), size.z * std::abs(scale.z)};
}

template <class Accept>
std::vector<RaycastHit> castAll(const Ray& ray, float maxDistance, int layerMask, Accept accept) {
  std::vector<RaycastHit> hits;
  for (Collider* c : registry()) {
    if (!accept(*c) || !c->onLayers(layerMask)) continue;
    if (auto distance = c->raycast(ray, maxDistance)) hits.push_back({c, ray.point(*distance), *distance});
  }
  // The sort must be stable: hits at equal distance then stay in registry order, the order made.
  std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace

Collider::Collider() : serial_(++lastSerial) {}
// A copy takes a serial of its own and leaves out the kept shape, so its first currentShape builds
// one from its own transform.
Collider::Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger), serial_(++lastSerial) {}

Collider::~Collider() {
  if (auto* contacts = physics::Contacts::current()) contacts->forget(*this);
}

void Collider::OnEnable() {
  physics::Contacts::get();
  auto& all = registry();
  // Inserting by serial returns a re-enabled collider to its old place: with 1 and 3 live, 2 goes
  // between them. Appending would make query order depend on when colliders were enabled.
  all.insert(std::upper_bound(all.begin(), all.end(), serial_, [](uint64_t s, Collider* c) { return s < c->serial_; }),
             this);
}

void Collider::OnDisable() { std::erase(registry(), this); }

void Collider::OnDestroy() {
  if (auto* contacts = physics::Contacts::current()) contacts->release(*this);
}

bool Collider::onLayers(int layerMask) const {
  const int layer = gameObject().layer();
  // The range is checked first because shifting a 32-bit value by a negative amount or by 32 or
  // more is undefined.
  return layer >= 0 && layer < 32 && (unsigned(layerMask) >> layer & 1u);
}

// This is the registry itself, not a copy: enabling or disabling a collider during a walk over it
// invalidates the iterators.
const std::vector<Collider*>& Collider::liveColliders() { return registry(); }

const physics::Shape& Collider::currentShape() const {
  const ShapeInputs inputs = shapeInputs();
  // Sizes are public fields with no setter to signal a change, so they are compared by value on
  // each call. A madeAt of 0 forces the first build.
  if (kept_.madeAt == 0 || inputs != kept_.inputs || transform().movedSince(kept_.madeAt)) {
    kept_.shape = contactShape();
    kept_.inputs = inputs;
    // Stamped with the transforms' latest change, so only a later move makes the shape stale.
    kept_.madeAt = Transform::lastChange();
  }
  return kept_.shape;
}

// --- 3D box ---

Bounds BoxCollider::bounds() const {
  // Starts as a point at the shape's own centre; a default box could pull the world origin into
  // the result.
  Bounds box = Bounds::fromCenterSize(transform().transformPoint(center), {});
  const Vector3 half = size * 0.5f;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of corner picks a side: 5 is binary 101, so +x, -y, +z. All eight are needed
    // because a turned box can have any of them outermost.
    Vector3 local{center.x + (corner & 1 ? half.x : -half.x), center.y + (corner & 2 ? half.y : -half.y),
                  center.z + (corner & 4 ? half.z : -half.z)};
    box.encapsulate(transform().transformPoint(local));
  }
  return box;
}

bool BoxCollider::overlapPoint(Vector3 world) const {
  const Vector3 seen = seenSize(transform(), size);
  // Only x and y need extent, so a flat box with z size 0 still takes points lying on its plane.
  if (!hasArea({seen.x, seen.y})) return false;
  const Vector3 local = transform().inverseTransformPoint(world) - center;
  // The unscaled size is right here, since the inverse transform has already taken the scale out
  // of the point.
  const Vector3 half = size * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

std::optional<float> BoxCollider::raycast(const Ray& ray, float maxDistance) const {
  const Vector3 seen = seenSize(transform(), size);
  // One face with area is enough for a ray to hit; a box thinned to a line or a point is skipped.
  if (!hasArea({seen.x, seen.y}) && !hasArea({seen.y, seen.z}) && !hasArea({seen.x, seen.z})) return std::nullopt;
  // In the box's own space, where it is axis-aligned; distances are measured back in the world.
  const Vector3 origin = transform().inverseTransformPoint(ray.origin);
  // Left unnormalised on purpose. For a unit box scaled by 2 at the origin and a ray from x -5
  // along +x, the local origin is -2.5 and ahead is 0.5, so t is (-0.5 + 2.5) / 0.5 = 4, the world
  // distance to the face at -1.
  const Vector3 ahead = transform().inverseTransformPoint(ray.point(1)) - origin;
  const Vector3 half = size * 0.5f;
  // `ahead` is one world unit of the ray, so the box's parameter is the world distance.
  auto t = rayBox(origin, ahead, center - half, center + half);
  if (!t || *t > maxDistance) return std::nullopt;
  return t;
}

// --- 2D shapes ---

std::optional<float> Collider2D::raycast(const Ray& ray, float maxDistance) const {
  const float planeZ = transform().position().z;
  float distance = 0;
  // A ray parallel to the shape's plane must lie in it; distance then stays 0, so only its origin
  // is tested against the shape.
  if (std::abs(ray.direction.z) < 1e-12f) {
    if (std::abs(ray.origin.z - planeZ) > 1e-6f) return std::nullopt;
  } else {
    distance = (planeZ - ray.origin.z) / ray.direction.z;
    if (distance < 0) return std::nullopt;
  }
  if (distance > maxDistance || !overlapPoint(ray.point(distance))) return std::nullopt;
  return distance;
}

Bounds BoxCollider2D::bounds() const {
  Bounds box = Bounds::fromCenterSize(transform().transformPoint({offset.x, offset.y, 0}), {});
  for (int corner = 0; corner < 4; ++corner)
    box.encapsulate(transform().transformPoint({offset.x + (corner & 1 ? 0.5f : -0.5f) * size.x,
                                                offset.y + (corner & 2 ? 0.5f : -0.5f) * size.y, 0}));
  return box;
}

bool BoxCollider2D::overlapPoint(Vector3 world) const {
  const Vector3 seen = seenSize(transform(), {size.x, size.y, 0});
  if (!hasArea({seen.x, seen.y})) return false;
  // Moves the point onto the object's plane, which is how its z comes to be ignored even when the
  // object is tilted.
  world.z = transform().position().z;
  const Vector3 local = transform().inverseTransformPoint(world);
  return std::abs(local.x - offset.x) <= size.x / 2 && std::abs(local.y - offset.y) <= size.y / 2;
}

Vector3 CircleCollider2D::worldCenter() const { return transform().transformPoint({offset.x, offset.y, 0}); }

float CircleCollider2D::worldRadius() const {
  const Vector3 scale = transform().lossyScale();
  // The circle stays round under uneven scale: radius 0.5 with scale (2, -3) gives 1.5.
  return radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

Bounds CircleCollider2D::bounds() const {
  const float r = worldRadius();
  return Bounds::fromCenterSize(worldCenter(), {2 * r, 2 * r, 0});
}

bool CircleCollider2D::overlapPoint(Vector3 world) const {
  const float r = worldRadius();
  // Written as a negation so that a NaN radius is refused along with zero and negative ones.
  if (!(r > 0)) return false;
  const Vector3 c = worldCenter();
  const Vector2 d{world.x - c.x, world.y - c.y};
  return d.sqrMagnitude() <= r * r;
}

// --- queries ---

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  auto hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  return castAll(ray, maxDistance, layerMask, [](const Collider& c) { return !c.is2D(); });
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  // The cast relies on is2D() being true only for Collider2D and its subclasses.
  for (Collider* c : registry())
    if (c->is2D() && c->onLayers(layerMask) && c->overlapPoint({point.x, point.y, 0})) return static_cast<Collider2D*>(c);
  return nullptr;
}

std::optional<RaycastHit> Physics2D::GetRayIntersection(const Ray& ray, float maxDistance, int layerMask) {
  auto hits = castAll(ray, maxDistance, layerMask, [](const Collider& c) { return c.is2D(); });
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace engine
