#pragma once
// Routines: C++20 coroutines that the frame loop resumes, to spread work over frames.
//
// The resumption rules (what later code is built against):
// - Behaviour::startRoutine runs the routine synchronously up to its first wait and returns
//   its handle.
// - A wait made in frame N ends in frame N+1 or later, in the routines phase (Engine.h):
//   nextFrame(); waitSeconds(s) of scaled game time (a time scale of 0 holds it);
//   waitUnscaledSeconds(s) of frame time that ignores the scale; waitRealSeconds(s) of real
//   time; waitUntil(p) and waitWhile(p), whose predicate is first asked in frame N+1.
//   Timed waits count from the frame clock at the co_await and end once that clock is within
//   kWaitEpsilon of the due time, so 60 frames of 1/60 s end a 1-s wait.
// - endOfFrame() ends in the end-of-frame phase: of frame N when awaited before that phase,
//   else of frame N+1.
// - co_await someRoutine(...) runs that routine nested, at once, on the same owner; the
//   awaiting routine goes on right after it ends, in the same step.
// - co_await handle waits for a started routine. When that one ends inside the routines or
//   end-of-frame phases (or inside startRoutine), the waiter resumes right after it, in the
//   same frame; when other code stops it, the waiter resumes in the next routines phase.
//   Awaiting a routine that has ended does not suspend.
// - A routine belongs to the behaviour it was started on (`other.startRoutine(r)` gives it to
//   `other`). It stops when that behaviour's object goes inactive or is destroyed, or through
//   stopRoutine / stopAllRoutines; not when the behaviour alone is disabled, not when the
//   caller goes away, and it is not restarted on reactivation. Stopping destroys its frames
//   at once (locals, nested routines and all), except a routine that stops itself, which ends
//   at its next wait.
// - A routine that throws is logged with its owner and name and ends as stopped; the frame
//   goes on.
//
//   Routine blink(Handle<GameObject> lamp) {
//     for (int i = 0; i < 6; ++i) { lamp->setActive(!lamp->activeSelf()); co_await waitSeconds(0.5); }
//   }
//   RoutineHandle h = startRoutine(blink(lamp), "blink");
//
// GCC 12 destroys a temporary made inside a co_await expression (a lambda, a routine built
// from one) twice. Build what is awaited into a named variable first, then co_await it:
//   auto ready = waitUntil([&] { return done; });
//   co_await ready;
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
class RoutineScheduler;
}

// The slack of timed waits and invocations, in seconds: frame clocks add up deltas in
// doubles, and 60 times 1/60 may land a hair below 1.
inline constexpr double kWaitEpsilon = 1e-5;

class RoutineHandle {
 public:
  RoutineHandle() = default;
  // Ended, finished or stopped. An empty handle (a start that was refused) reads done.
  bool done() const;
  bool running() const { return !done(); }
  // Ended by a stop or a failure. Known until the routine's record is reused by a later
  // routine; read it when the routine ends if it matters.
  bool stopped() const;
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class detail::RoutineScheduler;
  RoutineHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

struct Wait {
  enum class Kind : uint8_t { NextFrame, Seconds, UnscaledSeconds, RealSeconds, EndOfFrame, Until, While, Routine };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> condition;
  RoutineHandle routine;
};

// The commonest wait, kept cheap: awaiting it touches no function object.
struct NextFrame {
  operator Wait() const { return {}; }
};
inline NextFrame nextFrame() { return {}; }
inline Wait waitSeconds(double seconds) { return {Wait::Kind::Seconds, seconds, {}, {}}; }
inline Wait waitUnscaledSeconds(double seconds) { return {Wait::Kind::UnscaledSeconds, seconds, {}, {}}; }
inline Wait waitRealSeconds(double seconds) { return {Wait::Kind::RealSeconds, seconds, {}, {}}; }
inline Wait endOfFrame() { return {Wait::Kind::EndOfFrame, 0, {}, {}}; }
inline Wait waitUntil(std::function<bool()> condition) { return {Wait::Kind::Until, 0, std::move(condition), {}}; }
inline Wait waitWhile(std::function<bool()> condition) { return {Wait::Kind::While, 0, std::move(condition), {}}; }

// A coroutine that yields waits. Move-only; owns its frames. The frame loop steps the routines
// that behaviours start; code that drives a routine itself (one that forwards another's waits)
// calls step() and awaits wait().
class Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;
  enum class Step { Waiting, Finished };

  Routine() = default;
  Routine(Routine&& other) noexcept : top_(std::exchange(other.top_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      destroy();
      top_ = std::exchange(other.top_, {});
    }
    return *this;
  }
  ~Routine() { destroy(); }

  // Has frames left to run.
  bool valid() const { return bool(top_); }
  // Runs to the next wait that is not a nested routine (nested ones run inside the step).
  // Rethrows what the routine threw; its frames are gone by then.
  Step step();
  // The wait the routine is suspended at, after step() returned Waiting.
  const Wait& wait() const { return top_.promise().wait; }

  struct promise_type {
    struct Awaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };

    Wait wait;
    Frame parent;  // the routine awaiting this one nested
    Frame nested;  // a routine just awaited, until step() takes it up
    std::exception_ptr error;

    ~promise_type() {
      if (nested) Routine discard{nested};
    }
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    Awaiter await_transform(NextFrame) {
      wait.kind = Wait::Kind::NextFrame;
      return {false};
    }
    Awaiter await_transform(Wait w) {
      wait = std::move(w);
      return {false};
    }
    Awaiter await_transform(RoutineHandle handle) {
      if (handle.done()) return {true};
      wait.kind = Wait::Kind::Routine;
      wait.routine = handle;
      return {false};
    }
    Awaiter await_transform(Routine&& routine) {
      if (!routine.top_) return {true};
      nested = std::exchange(routine.top_, {});
      return {false};
    }
  };

 private:
  explicit Routine(Frame frame) : top_(frame) {}
  void destroy();

  Frame top_;  // the innermost running frame; parents chain up to the routine itself
};

}  // namespace engine
