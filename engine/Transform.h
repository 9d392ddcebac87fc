#pragma once
// Where an object is and what it hangs under: a parent, ordered children, and a local
// position, rotation and scale. Every game object has exactly one, made with it.
//
// Guarantees: world values compose the local ones up the parent chain (scale, then rotation,
// then position, at each level), so transformPoint and inverseTransformPoint are exact inverses
// wherever no scale axis is zero (a zero axis maps back to 0). Sibling order is the order of
// children() and of roots in their scene. A reparent that would make a cycle, or that mixes
// templates with scene objects, is refused and logged. Main thread only.
//
//   child.transform().setParent(&panel.transform(), false);   // keep the local values
//   Vector3 tip = arm.transform().transformPoint({0, 1, 0});
#include <span>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform final : public Component {
 public:
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and scale (as far as the new
  // parent's scale allows); false keeps the local values.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;

  int childCount() const { return int(children_.size()); }
  Transform* child(int index) const;
  std::span<Transform* const> children() const { return children_; }
  // Index among its siblings (for a root: among the roots of its scene).
  int siblingIndex() const;
  void setSiblingIndex(int index);  // clamped to the valid range
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  // A direct child by name, or a path of names below this ("Panel/Title"); first match wins.
  Transform* find(std::string_view path) const;

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion r) { localRotation_ = r; }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { localScale_ = s; }

  Vector3 position() const;
  void setPosition(Vector3 world);
  Quaternion rotation() const;
  void setRotation(Quaternion world);
  // The product of the scales up the chain (exact without rotated non-uniform parents).
  Vector3 lossyScale() const;

  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;

 private:
  friend class GameObject;
  friend class detail::World;
  Transform() = default;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
