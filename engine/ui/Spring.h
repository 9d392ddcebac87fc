#pragma once
// The base of the toolkit's springs (SpringPanel, SpringPosition): each frame the spring
// moves the share springLerp(strength, dt) of the gap to its target (the rule in
// ScrollView.h) and lands on the target once within kSpringArrival; then it disables itself
// and runs its finished handlers once (after disabling, so a handler that begins a new spring
// keeps it running). begin re-aims the object's spring (added when missing), enables it and
// clears its finished handlers, so a second begin replaces the first. Unscaled time unless
// ignoreTimeScale is cleared. Main thread only.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class Spring : public Behaviour {
 public:
  Vector3 target;
  float strength = 10;
  bool ignoreTimeScale = true;
  Event<> onFinished;

 protected:
  Spring() = default;
  template <class T>
  static Handle<T> beginOn(GameObject& object, Vector3 target, float strength) {
    Handle<T> spring = object.getComponent<T>();
    if (!spring) spring = object.addComponent<T>();
    if (!spring) return spring;
    spring->target = target;
    spring->strength = strength;
    spring->onFinished.clear();
    spring->setEnabled(true);
    return spring;
  }
  // Where `current` goes this frame; `arrived` when that is the target.
  Vector3 step(Vector3 current, bool& arrived) const;
  // Disables the spring, then runs the finished handlers.
  void finish();
};

}  // namespace engine::ui
