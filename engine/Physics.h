#pragma once
// The project's physics layers and which pairs of them collide in 2D physics.
//
// There are 32 layers, 0 to 31. Layer 0 is named "Default"; the others have the names the
// project gives them with LayerMask::setLayerName, and an unnamed layer has no name. A name
// that no layer has resolves to -1.
//
// The ignore matrix is symmetric: ignoring (a, b) ignores (b, a) too, and every pair
// collides until told otherwise. Settings stay for the rest of the run (tests reset them).
//
//   Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Ball"), LayerMask::NameToLayer("Goal"));
//   Physics2D::GetIgnoreLayerCollision(goal, ball);  // true
//
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
struct RaycastHit;
struct Ray;

constexpr int kAllLayers = ~0;
constexpr float kInfinity = 1e30f;

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  // -1 for an empty name or one no layer has.
  static int NameToLayer(const std::string& name);
  // The mask of the named layers; names no layer has add nothing.
  static int GetMask(const std::vector<std::string>& names);
  // Empty for an unnamed layer or one out of range.
  static std::string LayerToName(int layer);
  // Names a layer (an empty name unnames it); a layer out of range is refused with false.
  static bool setLayerName(int layer, const std::string& name);
  // Every layer back to its first name.
  static void resetNames();
};

class Physics2D {
 public:
  // Layers out of range change nothing and report false.
  static bool IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Every pair collides again.
  static void resetLayerCollisions();

  // Queries over the 2D colliders (Collider.h): the first made that holds the point, and the
  // nearest the ray crosses in its z plane.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
  static std::optional<RaycastHit> GetRayIntersection(const Ray& ray, float maxDistance = kInfinity,
                                                      int layerMask = kAllLayers);
};

}  // namespace engine
