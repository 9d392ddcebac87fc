/*
 * Starts one thread for each delayed call and keeps it in a list, where its index serves to stop
 * it. Stopping raises the thread's stop flag, which ends its wait early and skips the action.
 */
#include "shell/util/QBBackgroundSupport.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>

namespace quenbrook {

QBBackgroundSupport& QBBackgroundSupport::Instance() {
  static QBBackgroundSupport instance;
  return instance;
}

// The list's jthreads join as they are destroyed. Flagging all of them first lets the waiting ones
// end together, not one after another.
QBBackgroundSupport::~QBBackgroundSupport() { StopAllBackgroundCalls(); }

std::uint8_t QBBackgroundSupport::StartBackgroundCall(std::function<void()> action, int delayInSeconds,
                                                      const std::string& taskName) {
  std::lock_guard guard(lock_);
  _threads.emplace_back([action = std::move(action), delayInSeconds, taskName](std::stop_token stop) {
    // Linux takes at most 15 characters plus the terminator and refuses a longer name altogether,
    // hence the cut.
    if (!taskName.empty()) pthread_setname_np(pthread_self(), taskName.substr(0, 15).c_str());
    std::mutex sleeping;
    std::unique_lock wait(sleeping);
    std::condition_variable_any wake;
    // Nothing wakes it but a stop: it waits out the delay unless stopped first.
    wake.wait_for(wait, stop, std::chrono::seconds(delayInSeconds), [] { return false; });
    // Both the end of the delay and a stop lead here, so the flag decides.
    if (!stop.stop_requested() && action) action();
  });
  return static_cast<std::uint8_t>(_threads.size() - 1);
}

bool QBBackgroundSupport::StopBackgroundCalls(std::uint8_t id) {
  std::lock_guard guard(lock_);
  if (_threads.empty() || id >= _threads.size()) return false;
  _threads[id].request_stop();
  return true;
}

bool QBBackgroundSupport::StopAllBackgroundCalls() {
  std::lock_guard guard(lock_);
  if (_threads.empty()) return false;
  for (std::jthread& thread : _threads) thread.request_stop();
  return true;
}

}  // namespace quenbrook
