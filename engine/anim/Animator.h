#pragma once
// An animator: a small state machine of clips, moved by triggers and bools, whose clips call
// operations of the object's behaviours by name at set clip times (Behaviour.h).
//
// Guarantees:
// - Clip time runs in the animation step (SkeletonRuntime.h) by the frame's scaled delta times
//   speed; a state entered by play() or a transition starts at clip time 0 and its time runs
//   from the next step, as a skeleton's track does.
// - A clip event at time t calls its operation once per pass of the clip, in the step where
//   the clip's time reaches t (an event at 0 on entering), after the step's positions; every
//   enabled behaviour of the object that has the operation runs it, in the order they were
//   added; when none has it, the call is logged and nothing runs. While it runs, firingEvent()
//   is the event (its argument for operations that take one).
// - Transitions are checked after time moves, in the order listed, from the current state
//   (or from any state, for those without one): a transition with exit time waits until the
//   clip's normalized time reaches it; its conditions (a trigger set, bools equal) must hold
//   too. A transition that is taken resets the triggers it used. At most one per step.
// - A trigger stays set until a transition uses it or resetTrigger clears it.
// Main thread only.
//
//   auto box = std::make_shared<AnimatorController>();
//   box->states = {{"Hidden", "hidden", 1, true, {}}, {"Shown", "slide_in", 0.5f, false, {{0.5f, "OnShown"}}}};
//   box->transitions = {{"Hidden", "Shown", "show", {}, false, 1}};
//   animator->setController(box);
//   animator->setTrigger("show");   // Shown from the next step; OnShown 0.5 s later
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonRuntime.h"

namespace engine::anim {

struct AnimatorEvent {
  float time = 0;         // seconds of clip time
  std::string operation;  // called by name
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

struct AnimatorState {
  std::string name;
  std::string clip;  // the clip's name
  float length = 1;  // of the clip, seconds
  bool loop = true;
  std::vector<AnimatorEvent> events;
};

struct AnimatorCondition {
  std::string parameter;
  bool value = true;  // for a bool: the value it must have
};

struct AnimatorTransition {
  std::string from;     // empty: from any state
  std::string to;
  std::string trigger;  // empty: none needed
  std::vector<AnimatorCondition> bools;
  bool hasExitTime = false;
  float exitTime = 1;   // normalized clip time
};

struct AnimatorController {
  std::vector<AnimatorState> states;  // the first is the default state
  std::vector<AnimatorTransition> transitions;
  const AnimatorState* findState(std::string_view name) const;
};

class Animator : public Animated {
 public:
  // Takes the controller and enters its default state.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Enters the state at clip time 0; an unknown name is logged and changes nothing.
  bool play(std::string_view state);
  std::string currentState() const;  // empty without a controller
  float normalizedTime() const;      // clip time / length of the current state

  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;  // false when never set

  float speed = 1;

  // The length of the clip by that name, 1 when there is none.
  float clipLength(std::string_view clip) const;

  // The event whose operation is running; none outside one.
  const AnimatorEvent* firingEvent() const { return firing_; }

 protected:
  void advance(float dt) override;

 private:
  void enter(const AnimatorState& state);
  bool transition();
  void raise(double before, double after);
  void fire(const AnimatorEvent& event);

  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorState* state_ = nullptr;
  double time_ = 0;
  bool stepped_ = false;
  int64_t enteredInFrame_ = -1;
  std::vector<std::string> triggers_;
  std::vector<std::pair<std::string, bool>> bools_;
  const AnimatorEvent* firing_ = nullptr;
};

}  // namespace engine::anim
