/*
 * Keeps one replaceable callback behind a mutex that stays locked while it runs, so the callback
 * must not call either function here itself.
 */
#include "engine/ReachabilityCheck.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex& judging() {
  static std::mutex mutex;
  return mutex;
}

std::function<void()>& judge() {
  static std::function<void()> check;
  return check;
}

}  // namespace

void setReachabilityCheck(std::function<void()> check) {
  std::lock_guard lock(judging());
  judge() = std::move(check);
}

void checkReachabilityNow() {
  std::lock_guard lock(judging());
  if (judge()) judge()();
}

}  // namespace engine
