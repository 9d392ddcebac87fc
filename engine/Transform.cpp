/*
 * Walks the parent chain to answer questions about hierarchy and world space. Only local values
 * are stored, so each world read composes them again from this level up, and each world write
 * converts into the parent's space and ends in a local setter, which stamps the change. Changes to
 * the hierarchy itself are handed to World.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <limits>

#include "engine/detail/World.h"

namespace engine {

using detail::World;

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  World::get().setParent(*this, parent, worldPositionStays);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::child(int index) const {
  return index >= 0 && index < childCount() ? children_[size_t(index)] : nullptr;
}

int Transform::siblingIndex() const {
  if (parent_) return int(std::find(parent_->children_.begin(), parent_->children_.end(), this) - parent_->children_.begin());
  const detail::SceneData* scene = gameObject().scene_;
  if (!scene) return 0;
  return int(std::find(scene->roots.begin(), scene->roots.end(), &gameObject()) - scene->roots.begin());
}

void Transform::setSiblingIndex(int index) {
  World::get().setSiblingIndex(*this, index);
}

void Transform::setAsLastSibling() {
  // Relies on the clamp in setSiblingIndex to turn an index past the end into the last place.
  setSiblingIndex(std::numeric_limits<int>::max());
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    // With no slash left, the npos count takes the whole rest as the name. "Panel/Title" looks up
    // Panel, then Title below it. There is no backtracking: if two children are called Panel, only
    // the first is searched for Title.
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path never leaves this transform, and the result is then null, not the transform
  // itself.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::movedSince(uint64_t moment) const {
  // A move stamps only the transform it was made on, so the ancestors have to be asked too.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t->changedAt_ > moment) return true;
  }
  return false;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  Quaternion r = localRotation_;
  // Each ancestor multiplies from the left, so the root's rotation is applied last.
  for (const Transform* t = parent_; t; t = t->parent_) r = t->localRotation_ * r;
  return r;
}

void Transform::setRotation(Quaternion world) {
  // Solves parent * local = world for the local rotation.
  setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::scale(s, t->localScale_);
  return s;
}

Vector3 Transform::transformPoint(Vector3 p) const {
  // Most objects are neither turned nor scaled: their level only moves the point.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t->localScale_ != Vector3::one()) p = Vector3::scale(t->localScale_, p);
    if (t->localRotation_ != Quaternion::identity()) p = t->localRotation_ * p;
    p = t->localPosition_ + p;
  }
  return p;
}

Vector3 Transform::inverseTransformPoint(Vector3 p) const {
  // The root's level has to be undone first, the reverse of transformPoint. On one axis with scale
  // 2 and position 3, point 1 maps to 2 * 1 + 3 = 5, and back to (5 - 3) / 2 = 1.
  if (parent_) p = parent_->inverseTransformPoint(p);
  const Vector3 moved = p - localPosition_;
  // Most objects are not turned; hit tests walk them by the hundred per tap.
  const Vector3 unrotated = localRotation_ == Quaternion::identity() ? moved : localRotation_.inverse() * moved;
  auto over = [](float a, float s) { return s == 0 ? 0.0f : a / s; };
  return {over(unrotated.x, localScale_.x), over(unrotated.y, localScale_.y), over(unrotated.z, localScale_.z)};
}

}  // namespace engine
