#pragma once
// The tween library: small actions that move one value of a target over time (Actions.h),
// composed into sequences (Sequence.h), and controlled through a Tween handle.
//
// The rules (what game code and its tests are built against):
// 1. Tweens advance only in frame phase 8 (Engine.h), before any later animation library
//    (their stage order is kStageOrder). A tween made before phase 8 of frame N (in Update,
//    a routine, an invocation, the main-thread queue) gets its first advance, by that frame's
//    whole delta, in phase 8 of frame N, so 60 frames of 1/60 s end a 1-s tween; one made
//    later in the frame (by a tween's callback, a later animation callback, LateUpdate, ...)
//    first moves in frame N + 1.
//    A tween ends once its clock is within kWaitEpsilon (Routine.h) of its end.
// 2. value = from + (to - from) * ease(t / d); at t >= d the value is exactly `to`. Punch,
//    shake and jump shape the same eased time and end exactly on their start (punch, shake)
//    or on `to` (jump). `from` is the target's value when the tween starts (its first
//    advance, or the first after its delay) unless one is given.
// 3. The default easing is ease-out quadratic (engine::ease::kDefaultCurve): 0.4375, 0.75
//    and 0.9375 of the way at t = 0.25, 0.5 and 0.75 of d. Sequences run linear time unless
//    given a curve of their own.
// 4. A tween dies with its target's object, and with the object it moves: once either is
//    destroyed it is dropped and runs no callback after. It pauses while its target is
//    inactive and resumes where it was. Its target is the object whose property it moves,
//    unless setTarget names another.
// 5. Randomness (a shake's) draws from engine::Random, so a seed replays it; a shake of
//    randomness 0 draws nothing.
// 6. Every tween ends once: it completes (onComplete) or it is killed (onKill, the value left
//    where it is). Inside a sequence a tween plays again from its start at each loop of the
//    sequence, running its start and complete callbacks on each pass.
// 7. Game time (scaled) unless setUnscaled, which keeps a tween moving while the time scale
//    is 0 (an overlay over a frozen game). Inside a sequence a tween runs on the sequence's
//    clock.
// Callbacks run on the main thread in phase 8 (or inside the call that caused them: kill,
// complete); an exception out of one is logged and counted, and the frame goes on. A handle
// to a tween that has ended reads false, and every call on it does nothing.
//
//   anim::moveLocalX(panel->transform(), 2000, 0.2f).setUnscaled().onComplete([] { ... });
//   anim::killById("timer_anim");
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/anim/detail/Value.h"
#include "engine/math/Easing.h"

namespace engine::anim {

// Where the library's stage callback sits among the animation stage's (Engine.h): later
// animation libraries take a higher order, so they see this frame's tweened values.
inline constexpr int kStageOrder = -100;

enum class LoopType {
  Restart,      // each loop starts again from `from`
  PingPong,     // every second loop plays backwards
  Incremental,  // each loop goes on from where the last ended, by the same change
};

namespace detail {
class Node;
class Manager;
}

class Tween {
 public:
  using Callback = std::function<void()>;

  Tween() = default;

  // Not yet completed, killed, or dropped with its object.
  bool alive() const { return node() != nullptr; }
  explicit operator bool() const { return alive(); }
  bool playing() const;
  const std::string& id() const;

  // --- settings: made in the call that makes the tween, read as it runs ---
  Tween& setId(std::string id);
  // An engine object (a game object, or a component standing for its object) that owns the
  // tween for kills, pausing and lifetime, in place of the object it moves.
  Tween& setTarget(const Object& target);
  Tween& setEase(ease::Curve curve);
  Tween& setDelay(float seconds);
  // `loops` passes (-1: without end, 0 counts as 1); leftover time goes on into the next.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  // `to` is added to `from` instead of replacing it.
  Tween& setRelative(bool relative = true);
  Tween& setUnscaled(bool unscaled = true);
  // Values are written rounded to whole numbers.
  Tween& setSnapping(bool snapping = true);
  // The start value, in place of the target's current one. Throws std::invalid_argument when
  // its type does not match the tween's value (or on a sequence).
  template <class T>
  Tween& from(T value) {
    return setFrom(anim::detail::Traits<T>::pack(value), anim::detail::Traits<T>::arity);
  }

  // Each replaces what was set before.
  Tween& onStart(Callback callback);         // when it starts playing (after its delay; again after restart)
  Tween& onUpdate(Callback callback);        // after each advance has written its value
  Tween& onStepComplete(Callback callback);  // at the end of every loop
  Tween& onComplete(Callback callback);      // once, at the end of the last loop
  Tween& onKill(Callback callback);          // when killed

  // --- control (a tween inside a sequence is played by it: only kill reaches it) ---
  void play();
  void pause();
  // Back to the start (values back at `from`, the delay waited again) and playing.
  void restart();
  // Back to the start and paused.
  void rewind();
  // To the end at once (of the loop being played when the loops have no end), then complete.
  void complete();
  void kill();

 protected:
  friend class detail::Manager;
  friend class Sequence;
  Tween(uint32_t slot, uint64_t serial) : slot_(slot), serial_(serial) {}
  detail::Node* node() const;
  Tween& setFrom(const anim::detail::Value& value, int arity);

 private:
  uint32_t slot_ = 0;
  uint64_t serial_ = 0;  // 0: none; never repeats in a process, so no handle aliases another
};

// Kills every live tween with this id or target (a tween inside a sequence included); each
// runs its kill callback. They answer how many tweens they killed.
int killById(std::string_view id);
int killByTarget(const Object& target);
// Every tween of every owner.
int killAll();
bool isTweening(std::string_view id);
bool isTweening(const Object& target);

}  // namespace engine::anim
