/*
 * Turns a wait and an action into a job; an empty action is skipped after the wait.
 */
#include "calls/CallSupport.h"

#include <utility>

namespace quenbrook {
namespace {

// Parameters are taken by value so the coroutine owns them while suspended.
engine::Routine WaitThen(engine::Wait wait, std::function<void()> action) {
  co_await wait;
  if (action) action();
}

}  // namespace

std::shared_ptr<vintor::Job> AfterWait(engine::Wait wait, std::function<void()> action) {
  return vintor::Job::Create(WaitThen(wait, std::move(action)));
}

}  // namespace quenbrook
