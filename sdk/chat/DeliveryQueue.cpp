/*
 * Takes callables under a mutex from whichever thread posts them, and runs them on the main
 * thread, one batch per pump.
 */
#include "sdk/chat/DeliveryQueue.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Threads.h"

namespace sdk::chat {

void DeliveryQueue::post(std::function<void()> item) {
  if (!item) return;
  std::lock_guard lock(mutex_);
  items_.push(std::move(item));
}

size_t DeliveryQueue::pump() {
  engine::assertMainThread("sdk::chat::DeliveryQueue::pump");
  std::vector<std::function<void()>> due;
  {
    // The lock covers only the take, not the run, so an item may itself post: the mutex isn't
    // recursive.
    std::lock_guard lock(mutex_);
    due = items_.take();
  }
  for (const std::function<void()>& item : due) {
    try {
      item();
    } catch (const std::exception& e) {
      engine::logApp(engine::LogLevel::Error, std::string("chat client: a delivery failed: ") + e.what());
    }
  }
  return due.size();
}

size_t DeliveryQueue::pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace sdk::chat
