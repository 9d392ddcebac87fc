/*
 * Forwards enabling, routines and invocations to the one World, passing this behaviour as the
 * owner, and keeps the named operations itself. An invocation carries only a name, so the
 * operation is looked up in this behaviour's own list by that name.
 */
#include "engine/Behaviour.h"

#include "engine/Log.h"
#include "engine/detail/World.h"

namespace engine {

using detail::World;

void Behaviour::setEnabled(bool enabled) {
  World::get().setEnabled(*this, enabled);
}

RoutineHandle Behaviour::startRoutine(Routine routine, std::string name) {
  return World::get().routines.start(*this, std::move(routine), std::move(name));
}

void Behaviour::stopRoutine(const RoutineHandle& routine) {
  // A handle that is not this behaviour's is refused with a warning; stopping by name below gives
  // none.
  if (!World::get().routines.stop(*this, routine))
    logWarning("stopRoutine on " + World::describe(*this) + " left alone a routine it does not own");
}

void Behaviour::stopRoutine(std::string_view name) {
  World::get().routines.stop(*this, name);
}

void Behaviour::stopAllRoutines() {
  World::get().routines.stopAll(*this);
}

// The negative period marks a single call; the checks are those of invokeRepeating().
void Behaviour::invoke(std::string name, float seconds) {
  invokeRepeating(std::move(name), seconds, -1);
}

void Behaviour::invokeRepeating(std::string name, float firstDelay, float period) {
  World& world = World::get();
  // destroyed() is tested first, so gameObject() is not asked for on a destroyed behaviour.
  if (destroyed() || gameObject().isTemplate()) {
    logError("invoke of \"" + name + "\" on " + World::describe(*this) +
             (destroyed() ? ", which is destroyed" : ", a template") + ", does nothing");
    return;
  }
  world.invocations.add(*this, std::move(name), firstDelay, period);
}

void Behaviour::cancelInvoke(std::string_view name) {
  World::get().invocations.cancel(*this, name);
}

void Behaviour::cancelInvoke() {
  World::get().invocations.cancelAll(*this);
}

bool Behaviour::isInvoking(std::string_view name) const {
  return World::get().invocations.pending(*this, name);
}

bool Behaviour::isInvoking() const {
  return World::get().invocations.pending(*this);
}

// A known name has its function replaced in place, so names stay unique and the first match in a
// lookup is the only one.
void Behaviour::registerOperation(std::string name, std::function<void(Behaviour&)> operation) {
  for (auto& [known, run] : operations_)
    if (known == name) {
      run = std::move(operation);
      return;
    }
  operations_.emplace_back(std::move(name), std::move(operation));
}

bool Behaviour::hasOperation(std::string_view name) const {
  for (auto& [known, run] : operations_)
    if (known == name) return true;
  return false;
}

bool Behaviour::runOperation(std::string_view name) {
  for (auto& [known, run] : operations_)
    if (known == name) {
      auto operation = run;  // it may register operations while it runs
      operation(*this);
      // Returning at once matters: an operation that registered another may have reallocated the
      // list, leaving this loop's iterators and references invalid.
      return true;
    }
  logWarning("no operation \"" + std::string(name) + "\" on " + World::describe(*this) + "; nothing ran");
  return false;
}

}  // namespace engine
