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
#include "engine/DrawChanges.h"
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
  void setLocalPosition(Vector3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    changed();
  }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion r) {
    if (r == localRotation_) return;
    localRotation_ = r;
    changed();
  }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    changed();
  }

  Vector3 position() const;
  void setPosition(Vector3 world);
  Quaternion rotation() const;
  void setRotation(Quaternion world);
  // The product of the scales up the chain (exact without rotated non-uniform parents).
  Vector3 lossyScale() const;

  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;

  // When this transform's local values or parent last changed (setting a value it has is no
  // change), on one clock of all changes, which moves the draw clock (DrawChanges.h) too:
  // a world value worked out at `lastChange()` still holds while no transform up the chain
  // has changed after it.
  uint64_t changedAt() const { return changedAt_; }
  static uint64_t lastChange() { return changes_; }
  // Whether any transform from this one up to its root changed after `moment`.
  bool movedSince(uint64_t moment) const;

 private:
  friend class GameObject;
  friend class detail::World;
  Transform() = default;
  void changed() {
    changedAt_ = ++changes_;
    DrawChanges::mark();
  }

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  static inline uint64_t changes_ = 0;
  uint64_t changedAt_ = ++changes_;
};

}  // namespace engine
