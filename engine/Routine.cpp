/*
 * Runs a chain of nested coroutine frames from the innermost outwards, one step at a time, and
 * answers handle queries from the world's routine records.
 */
#include "engine/Routine.h"

#include "engine/detail/World.h"

namespace engine {

bool RoutineHandle::done() const {
  detail::World* world = detail::World::find();
  return !world || world->routines.done(*this);
}

bool RoutineHandle::stopped() const {
  detail::World* world = detail::World::find();
  return world && world->routines.stopped(*this);
}

Routine::Step Routine::step() {
  while (top_) {
    top_.resume();
    promise_type& promise = top_.promise();
    if (top_.done()) {
      // Error and parent are taken out first, because destroying the frame destroys the promise
      // holding them.
      std::exception_ptr error = std::exchange(promise.error, nullptr);
      Frame parent = promise.parent;
      top_.destroy();
      top_ = parent;
      if (error) {
        destroy();
        std::rethrow_exception(error);
      }
      continue;  // the routine that awaited this one goes on at once
    }
    if (promise.nested) {
      Frame child = std::exchange(promise.nested, {});
      // A nested routine may already have nested frames of its own, so its outermost frame is
      // linked to the awaiting one.
      Frame root = child;
      while (root.promise().parent) root = root.promise().parent;
      root.promise().parent = top_;
      top_ = child;
      continue;  // it runs now, up to its first wait
    }
    return Step::Waiting;
  }
  return Step::Finished;
}

void Routine::destroy() {
  while (top_) {
    Frame parent = top_.promise().parent;
    top_.destroy();
    top_ = parent;
  }
}

}  // namespace engine
