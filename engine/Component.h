#pragma once
// Components: the parts a game object is made of. Behaviour (Behaviour.h) is the component
// with callbacks; this is the one place their order is written, and one test records it.
//
// Lifecycle of a behaviour:
//  1. Awake: once, when its object is first active in the hierarchy of a loaded scene: inside
//     addComponent or instantiate when the object already is, inside setActive when it becomes
//     so, after the whole scene is built for a scene load. Whether or not the behaviour is
//     enabled. Components of templates and of objects that never become active get none.
//  2. OnEnable: right after Awake when enabled, and again each time it becomes active and
//     enabled (setEnabled, setActive, a reparent). Only when that state changes.
//  3. Start: once, in the Start step of the frame (Engine.h), before its first FixedUpdate,
//     Update and LateUpdate, while active and enabled. One that becomes so after that step (in
//     an Update, a routine...) starts in the next frame. A scene load runs Awake and OnEnable of
//     all its behaviours before any of them starts.
//  4. FixedUpdate (each fixed step), Update, LateUpdate: every frame while active and enabled,
//     behaviours in the order they were added (copies made by instantiate: in the order made).
//  5. OnDisable: when it stops being active and enabled: setEnabled(false), deactivation, or
//     destruction (then at the end of the frame).
//  6. OnDestroy: after OnDisable, when it or its object is destroyed, at the end of the frame
//     (or inside destroyImmediate); only for behaviours that had Awake.
// In a tree:
//  7. Activation goes parents before children, children in sibling order; on one object,
//     behaviours in the order they were added, each getting Awake then OnEnable before the next.
//  8. Deactivation and destruction go children before parents, children in sibling order;
//     behaviours in the order they were added, each getting OnDisable (then OnDestroy) in turn.
//  9. The active state of the whole subtree is set before the first callback, so every
//     callback reads the final state; a callback that changes the tree again is safe (walks go
//     over a snapshot and check each behaviour's state again before calling it).
// 10. Routines of a behaviour stop when its object goes inactive or is destroyed, not when the
//     behaviour alone is disabled; they are not restarted on reactivation. Invocations stop
//     only on destruction.
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  // The same searches as the game object's (defined in GameObject.h).
  template <class T>
  Handle<T> getComponent() const;
  template <class T>
  std::vector<Handle<T>> getComponents() const;
  template <class T>
  Handle<T> getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  Handle<T> getComponentInParent(bool includeInactive = false) const;

 protected:
  Component() = default;
  // A copy belongs to no object until instantiate attaches it.
  Component(const Component& other) : Object(other), cloner_(other.cloner_) {}

 private:
  friend class GameObject;
  friend class detail::World;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;  // set by addComponent<T>, which knows the type to copy
};

}  // namespace engine
