#pragma once
// Behaviours: components with callbacks, routines and invocations. The callbacks and their
// order are listed once, in Component.h; the frame phases that run them in Engine.h.
//
// Guarantees: an exception out of a callback is caught, logged with the type and object, and
// counted (Engine::callbackFailures); the frame goes on. Invocations call operations
// registered by name, in scaled game time, and are dropped when the behaviour is destroyed
// (not when it is disabled or its object deactivated). Main thread only.
//
//   class Spinner : public Behaviour {
//     void Update() override { angle += 90 * Time::deltaTime(); }
//     float angle = 0;
//   };
//   object->addComponent<Spinner>();
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

class Collider;
class Collider2D;
struct Collision;

namespace detail {
class RoutineScheduler;
class InvocationQueue;
}  // namespace detail
namespace physics {
class Bodies;
class Contacts;
}  // namespace physics

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Active in the hierarchy and enabled, and OnEnable has run.
  bool isActiveAndEnabled() const { return activeEnabled_; }

  // Refused (logged, an empty handle that reads done) on an inactive or destroyed object.
  RoutineHandle startRoutine(Routine routine, std::string name = {});
  // Routines of this behaviour only; others' handles are left alone (logged).
  void stopRoutine(const RoutineHandle& routine);
  void stopRoutine(std::string_view name);  // every running routine started with that name
  void stopAllRoutines();

  // Calls the operation `name` after `seconds` of game time. Several may wait under one name.
  void invoke(std::string name, float seconds);
  // First after `firstDelay`, then every `period` counted from each due time, so repeats do
  // not drift; at most one call per frame each, a backlog is caught up one call per frame.
  void invokeRepeating(std::string name, float firstDelay, float period);
  void cancelInvoke(std::string_view name);  // all waiting under that name
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;
  bool isInvoking() const;

  // Operations by name, as invocations (and later messages) call them. A copy made by
  // instantiate has the same operations, called on the copy.
  template <class T>
  void registerOperation(std::string name, void (T::*method)()) {
    registerOperation(std::move(name), [method](Behaviour& self) { (static_cast<T&>(self).*method)(); });
  }
  void registerOperation(std::string name, std::function<void(Behaviour&)> operation);
  // False, and a logged warning, when no operation has that name.
  bool runOperation(std::string_view name);
  bool hasOperation(std::string_view name) const;

 protected:
  Behaviour() = default;
  // A copy starts afresh: enabled as the original, with its operations, and nothing run yet.
  Behaviour(const Behaviour& other) : Component(other), operations_(other.operations_), enabled_(other.enabled_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Application events reach every behaviour that has had Awake and is not destroyed.
  // Going to the background: focus lost, then paused; coming back: unpaused, then focus.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // The device is running short of memory (Engine::sendLowMemory).
  virtual void OnLowMemory() {}
  // Trigger contacts of a collider on this object with another (physics/Contacts.h says when).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  // A box of this object's body starts touching another body's (physics/Bodies.h says when).
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

 private:
  friend class detail::World;
  friend class detail::RoutineScheduler;
  friend class physics::Bodies;
  friend class physics::Contacts;
  void retick() { ticking_ = started_ && activeEnabled_ && !destroyed(); }

  std::vector<std::pair<std::string, std::function<void(Behaviour&)>>> operations_;
  size_t listIndex_ = size_t(-1);  // place in the update order; none for templates
  int routines_ = 0;               // running routines owned
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool activeEnabled_ = false;
  bool waitingStart_ = false;
  bool ticking_ = false;  // started, active and enabled, not destroyed: what the frame walks check
};

}  // namespace engine
