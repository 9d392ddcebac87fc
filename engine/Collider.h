#pragma once
// Colliders: shapes on game objects that point and ray queries find (taps, lane hits) and
// that trigger contacts test. A box (3D: centre and size) and, for 2D, a box or a circle
// (offset and size or radius). Shapes follow their object's transform: a 3D box turns and
// scales with it; 2D shapes lie in the object's z plane, a circle's radius scaled by the larger
// of its x and y scale.
//
// Guarantees:
// - Queries see only colliders that are enabled on active objects, whose object's layer is in
//   the mask. An edge counts as inside; a shape of zero size is hit by nothing.
// - Point queries answer the first such collider in the order colliders were made; ray
//   queries the nearest hit (ties: the order made). raycastAll lists every hit, nearest first.
// - Trigger contacts between colliders are physics/Contacts.h's; queries find triggers too.
// Main thread only.
//
//   auto box = button->addComponent<BoxCollider>();
//   box->size = {200, 80, 0};
//   if (auto hit = Physics::Raycast(camera->screenPointToRay(tap))) use(hit->collider);
#include <array>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Physics.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Shapes.h"

namespace engine {

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  float distance = 0;
};

class Collider : public Behaviour {
 public:
  bool isTrigger = false;

  // The world axis-aligned box around the shape.
  virtual Bounds bounds() const = 0;
  // For 2D shapes the z of the point is ignored.
  virtual bool overlapPoint(Vector3 world) const = 0;
  // The distance along the ray to the first point of the shape, within maxDistance.
  virtual std::optional<float> raycast(const Ray& ray, float maxDistance) const = 0;
  virtual bool is2D() const = 0;
  // The shape as trigger contacts test it now (physics/Shapes.h).
  virtual physics::Shape contactShape() const = 0;
  // contactShape as the contact phase reads it: kept from the last time it was made while
  // neither the collider's own sizes nor any transform up its chain has changed since.
  const physics::Shape& currentShape() const;

  // Enabled on an active object: what queries and contacts see.
  bool live() const { return isActiveAndEnabled(); }
  // Its object's layer is one of the mask's.
  bool onLayers(int layerMask) const;
  uint64_t serial() const { return serial_; }
  // Every live collider, in the order made.
  static const std::vector<Collider*>& liveColliders();

 protected:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // What the shape is made of beside the transforms: sizes, centre or offset, radius.
  using ShapeInputs = std::array<float, 6>;
  virtual ShapeInputs shapeInputs() const = 0;

 private:
  struct KeptShape {
    physics::Shape shape;
    ShapeInputs inputs{};
    uint64_t madeAt = 0;  // on the transforms' clock; 0 before the first
  };

  uint64_t serial_;
  mutable KeptShape kept_;
};

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();

  Bounds bounds() const override;
  bool overlapPoint(Vector3 world) const override;
  std::optional<float> raycast(const Ray& ray, float maxDistance) const override;
  bool is2D() const override { return false; }
  physics::Shape contactShape() const override;

 protected:
  ShapeInputs shapeInputs() const override { return {center.x, center.y, center.z, size.x, size.y, size.z}; }
};

class Collider2D : public Collider {
 public:
  Vector2 offset;
  bool is2D() const override { return true; }
  std::optional<float> raycast(const Ray& ray, float maxDistance) const override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size = Vector2::one();

  Bounds bounds() const override;
  bool overlapPoint(Vector3 world) const override;
  physics::Shape contactShape() const override;

 protected:
  ShapeInputs shapeInputs() const override { return {offset.x, offset.y, size.x, size.y, 0, 0}; }
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  Vector3 worldCenter() const;
  float worldRadius() const;
  Bounds bounds() const override;
  bool overlapPoint(Vector3 world) const override;
  physics::Shape contactShape() const override;

 protected:
  ShapeInputs shapeInputs() const override { return {offset.x, offset.y, radius, 0, 0, 0}; }
};

// The 3D queries; the 2D ones are Physics2D's (Physics.h).
class Physics {
 public:
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
};

}  // namespace engine
