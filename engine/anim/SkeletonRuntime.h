#pragma once
// The animation step of frame phase 8 (Engine.h), after the tween library: skeletons,
// animators and particle systems advance by the frame's scaled delta, in the order they were
// made; then bone followers move onto their bones; then the events of the step (track starts,
// completes, animation events, animator clip events) are delivered, in the order they arose.
//
// Guarantees: every event of a step is delivered after every position of that step is
// applied, so a handler reads the final pose; what a handler starts (another animation, a
// trigger) acts from the next frame, and events it causes are delivered in the next step. An
// event whose source is gone by its delivery (object destroyed, data replaced, track cleared)
// is dropped. An exception out of a handler is logged and counted; the step goes on. Main
// thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/WorldRenderer.h"
#include "engine/anim/SkeletonDrawList.h"

namespace engine::anim {

// Times that meet within this count as met: frames of 1/60 s add up to 0.5 s only nearly.
inline constexpr double kTimeEpsilon = 1e-6;

// The clip-time walk that tracks and animator states share: for a clip of `length` seconds
// whose time moved from `before` to `after` (unwrapped, loops included), calls onEvent(e) for
// each event whose time it passed and onEnd() at each end of a pass, in time order; a single
// pass ends once. The first step of a clip (`firstStep`) includes time 0. A clip of length 0
// passes all its events and ends on every step when looping, else on its first.
template <class Events, class TimeOf, class OnEvent, class OnEnd>
void walkClip(double before, double after, bool firstStep, double length, bool loop, const Events& events,
              TimeOf timeOf, OnEvent onEvent, OnEnd onEnd) {
  if (length <= 0) {
    if (loop || firstStep) {
      for (const auto& e : events) onEvent(e);
      onEnd();
    }
    return;
  }
  const double lo = firstStep ? -1 : before + kTimeEpsilon;
  const double hi = after + kTimeEpsilon;
  const auto firstPass = lo <= 0 ? int64_t(0) : int64_t(lo / length);
  const auto lastPass = loop ? int64_t(hi / length) : int64_t(0);
  for (int64_t k = firstPass; k <= lastPass; ++k) {
    for (const auto& e : events) {
      const double at = double(k) * length + timeOf(e);
      if (at > lo && at <= hi) onEvent(e);
    }
    const double end = double(k + 1) * length;
    if (end > lo && end <= hi) onEnd();
  }
}

// The order of the animation stage among the stage callbacks: above the tween library's.
inline constexpr int kAnimationStageOrder = 100;
// The radius particles are drawn with, in world units: a dot of the renderer, nothing more.
inline constexpr float kDotRadius = 3;

// A component advanced in the animation step. Subclasses that override OnEnable or OnDisable
// call these too.
class Animated : public ui::WorldRenderer {
 public:
  // Draws its items (appendDrawItems) through the game camera: boxes as quads turned by their
  // rotation, a sprite's picture on them (found as engine/ui/Atlases.h says; a named box
  // without one), particles as dots.
  void draw(ui::WorldCanvas& canvas) const override;
  uint64_t serial() const { return serial_; }
  // Every one enabled on an active object, in the order made.
  static const std::vector<Animated*>& live();
  // Its world-space draw items (SkeletonDrawList.h); none unless it draws.
  virtual void appendDrawItems(std::vector<WorldItem>& /*out*/) const {}

 protected:
  Animated();
  Animated(const Animated& other);
  void OnEnable() override;
  void OnDisable() override;

  // Moves on by `dt` seconds of scaled game time (the engine's time scale applied).
  virtual void advance(float dt) = 0;
  // 0: advanced first; 1: after every pass-0 component (followers).
  virtual int pass() const { return 0; }

  // The frame a clip set now starts running after: the current frame inside one, none between.
  static int64_t frameOfCall();

  // Delivers `event` after the positions of the step (or of the next step, when posted while
  // events are being delivered), on behalf of this component: dropped if it is gone by then.
  void post(std::function<void()> event);

 private:
  friend class AnimationStep;
  uint64_t serial_;
};

}  // namespace engine::anim
