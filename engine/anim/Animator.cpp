/*
 * Keeps one current state and a clock of clip time for it, and every change of state goes through
 * enter(), which restarts that clock. advance() moves the clock, posts the events it passed, then
 * lets transition() test the rules against the new time. The current state and the events are
 * pointers into the controller's lists, so the shared controller has to outlive their use.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine::anim {

const AnimatorState* AnimatorController::findState(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// The old state pointer is dropped because it pointed into the previous controller. Triggers and
// bools are kept, so a trigger set earlier can still move the new controller.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  state_ = nullptr;
  if (controller_ && !controller_->states.empty()) enter(controller_->states.front());
}

bool Animator::play(std::string_view name) {
  const AnimatorState* state = controller_ ? controller_->findState(name) : nullptr;
  if (!state) {
    logWarning("no animator state \"" + std::string(name) + "\" on \"" + gameObject().name() + "\"; nothing changed");
    return false;
  }
  enter(*state);
  return true;
}

// The state must be an element of controller_->states, since its address is kept. Entering the
// current state again also restarts it.
void Animator::enter(const AnimatorState& state) {
  state_ = &state;
  time_ = 0;
  stepped_ = false;
  enteredInFrame_ = frameOfCall();
}

std::string Animator::currentState() const { return state_ ? state_->name : std::string(); }

float Animator::normalizedTime() const {
  if (!state_) return 0;
  // A length of 0 counts as finished, which avoids the division; 0.25 s into a 0.5 s clip gives
  // 0.5.
  return state_->length > 0 ? float(time_ / state_->length) : 1;
}

void Animator::setTrigger(std::string_view name) {
  if (!isTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::resetTrigger(std::string_view name) { std::erase(triggers_, name); }

bool Animator::isTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::setBool(std::string_view name, bool value) {
  for (auto& [known, v] : bools_)
    if (known == name) {
      v = value;
      return;
    }
  bools_.emplace_back(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
  for (auto& [known, v] : bools_)
    if (known == name) return v;
  return false;
}

float Animator::clipLength(std::string_view clip) const {
  if (controller_)
    for (const AnimatorState& s : controller_->states)
      if (s.clip == clip) return s.length;
  return 1;
}

void Animator::advance(float dt) {
  // A set state_ implies a controller, which transition() relies on.
  if (!state_ || enteredInFrame_ == Time::frameCount()) return;
  const double before = time_;
  // A negative speed holds the clock still; it never runs backwards.
  time_ += std::max(0.0, double(dt) * speed);
  const bool first = !stepped_;
  stepped_ = true;
  walkClip(
      before, time_, first, state_->length, state_->loop, state_->events, [](const AnimatorEvent& e) { return e.time; },
      [&](const AnimatorEvent& event) {
        // The copied controller pointer keeps `event` alive if the controller is replaced before
        // the call runs.
        post([this, keep = controller_, &event] { fire(event); });
      },
      [] {});
  transition();
}

bool Animator::transition() {
  const float normalized = normalizedTime();
  for (const AnimatorTransition& t : controller_->transitions) {
    if (!t.from.empty() && t.from != state_->name) continue;
    // The epsilon forgives rounding that leaves the clock just short of the exit time.
    if (t.hasExitTime && normalized + float(kTimeEpsilon) < t.exitTime) continue;
    if (!t.trigger.empty() && !isTriggerSet(t.trigger)) continue;
    if (!std::all_of(t.bools.begin(), t.bools.end(), [&](auto& c) { return getBool(c.parameter) == c.value; }))
      continue;
    const AnimatorState* to = controller_->findState(t.to);
    if (!to) {
      logWarning("animator transition to a missing state \"" + t.to + "\" on \"" + gameObject().name() + "\"");
      continue;
    }
    // Reset only once the target is found, so a transition to a missing state doesn't use up the
    // trigger.
    if (!t.trigger.empty()) resetTrigger(t.trigger);
    enter(*to);
    return true;
  }
  return false;
}

void Animator::fire(const AnimatorEvent& event) {
  // Handles are gathered before anything runs, because an operation may destroy components; each
  // is resolved again just before its call.
  std::vector<Handle<Behaviour>> receivers;
  for (Component* c : gameObject().components())
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->hasOperation(event.operation)) receivers.emplace_back(b);
  if (receivers.empty()) {
    logWarning("no operation \"" + event.operation + "\" on \"" + gameObject().name() +
               "\" for an animator event; nothing ran");
    return;
  }
  const AnimatorEvent* outer = firing_;
  firing_ = &event;
  // Puts the outer event back on every way out, so a nested fire() leaves firingEvent() right for
  // its caller.
  struct Restore {
    const AnimatorEvent*& slot;
    const AnimatorEvent* value;
    ~Restore() { slot = value; }
  } restore{firing_, outer};
  for (Handle<Behaviour>& receiver : receivers) {
    Behaviour* b = receiver.get();
    if (b && b->isActiveAndEnabled()) b->runOperation(event.operation);
  }
}

}  // namespace engine::anim
