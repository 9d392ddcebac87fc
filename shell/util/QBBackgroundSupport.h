#pragma once
// Delayed calls on background threads: each call gets a thread of its own that waits the
// delay and then runs the action there, so the action must not touch main-thread state
// (post back through the dispatcher instead). A call's id is its index in the list of
// started calls; stopping a call before its delay is over keeps its action from running,
// while an action already running runs to its end. Stopped calls stay listed.
//
//   auto id = QBBackgroundSupport::Instance().StartBackgroundCall([] { compactCache(); }, 30, "compact");
//
// The list is kept under a lock; start and stop from any thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quenbrook {

class QBBackgroundSupport {
 public:
  static QBBackgroundSupport& Instance();

  QBBackgroundSupport() = default;
  // Stops every call and waits for running actions.
  ~QBBackgroundSupport();
  QBBackgroundSupport(const QBBackgroundSupport&) = delete;
  QBBackgroundSupport& operator=(const QBBackgroundSupport&) = delete;

  // The thread is named after the task when one is given (up to 15 characters are kept).
  std::uint8_t StartBackgroundCall(std::function<void()> action, int delayInSeconds, const std::string& taskName = "");
  // False when no call was ever started or the id is not one of the list's.
  bool StopBackgroundCalls(std::uint8_t id);
  // False when no call was ever started.
  bool StopAllBackgroundCalls();

 private:
  std::mutex lock_;
  std::vector<std::jthread> _threads;
};

}  // namespace quenbrook
