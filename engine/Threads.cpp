#include "engine/Threads.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Runs one callback of a pool, timer or queue, so one failing item never stops the others.
// Its fault is the caller's code's: said even with the engine's own log off.
void runGuarded(const std::function<void()>& fn, const char* where) {
  try {
    fn();
  } catch (const std::exception& e) {
    logApp(LogLevel::Error, std::string(where) + ": " + e.what());
  } catch (...) {
    logApp(LogLevel::Error, std::string(where) + ": unknown exception");
  }
}

// Keeps now + delay inside int64 for absurd delays; 100 years is "never" for a timer.
int64_t dueAfter(int64_t delayMs) {
  constexpr int64_t kMaxDelayMs = 100LL * 365 * 24 * 3600 * 1000;
  if (delayMs < 0) delayMs = 0;
  if (delayMs > kMaxDelayMs) delayMs = kMaxDelayMs;
  return clock().monotonicMicros() + delayMs * 1000;
}

}  // namespace

// ---- ThreadPool

ThreadPool::ThreadPool(size_t threads) {
  if (threads == 0) threads = 1;
  threads_.reserve(threads);
  for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void ThreadPool::queue(std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void ThreadPool::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !items_.empty(); });
    // Stopping still empties the queue first: a queued item is a promise to run it.
    if (items_.empty()) return;
    auto work = std::move(items_.front());
    items_.pop_front();
    lock.unlock();
    runGuarded(work, "work item failed");
    work = nullptr;  // its captures die outside the lock too
    lock.lock();
  }
}

ThreadPool& threadPool() {
  static ThreadPool pool;
  return pool;
}

// ---- TimerQueue

namespace detail {

TimerId TimerQueue::add(int64_t dueMicros, std::function<void()> fn) {
  TimerId id = nextId_++;
  byDue_.emplace(std::pair{dueMicros, id}, std::move(fn));
  dueOf_.emplace(id, dueMicros);
  return id;
}

bool TimerQueue::remove(TimerId id) {
  auto it = dueOf_.find(id);
  if (it == dueOf_.end()) return false;
  byDue_.erase(std::pair{it->second, id});
  dueOf_.erase(it);
  return true;
}

std::function<void()> TimerQueue::takeDue(int64_t now, TimerId idLimit) {
  for (auto it = byDue_.begin(); it != byDue_.end() && it->first.first <= now; ++it) {
    if (it->first.second >= idLimit) continue;
    auto fn = std::move(it->second);
    dueOf_.erase(it->first.second);
    byDue_.erase(it);
    return fn;
  }
  return nullptr;
}

}  // namespace detail

// ---- TimerService

TimerService::~TimerService() = default;

RealTimerService::RealTimerService() : thread_([this] { run(); }) {}

RealTimerService::~RealTimerService() {
  assert(std::this_thread::get_id() != thread_.get_id() && "timer service destroyed by its own callback");
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

TimerId RealTimerService::schedule(int64_t delayMs, std::function<void()> fn) {
  TimerId id;
  {
    std::lock_guard lock(mutex_);
    id = queue_.add(dueAfter(delayMs), std::move(fn));
  }
  // The new timer may be earlier than the one the thread sleeps for.
  wake_.notify_all();
  return id;
}

bool RealTimerService::cancel(TimerId id) {
  std::lock_guard lock(mutex_);
  return queue_.remove(id);
}

void RealTimerService::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (queue_.empty()) {
      wake_.wait(lock);
      continue;
    }
    int64_t now = clock().monotonicMicros();
    int64_t due = queue_.earliestDue();
    if (due > now) {
      wake_.wait_for(lock, std::chrono::microseconds(due - now));
      continue;
    }
    auto fn = queue_.takeDue(now, queue_.nextId());
    lock.unlock();
    runGuarded(fn, "timer callback failed");
    fn = nullptr;
    lock.lock();
  }
}

TimerId ManualTimerService::schedule(int64_t delayMs, std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  return queue_.add(dueAfter(delayMs), std::move(fn));
}

bool ManualTimerService::cancel(TimerId id) {
  std::lock_guard lock(mutex_);
  return queue_.remove(id);
}

size_t ManualTimerService::fireDue() {
  int64_t now = clock().monotonicMicros();
  TimerId limit;
  {
    std::lock_guard lock(mutex_);
    limit = queue_.nextId();
  }
  size_t fired = 0;
  for (;;) {
    std::function<void()> fn;
    {
      std::lock_guard lock(mutex_);
      fn = queue_.takeDue(now, limit);
    }
    if (!fn) return fired;
    // Outside the lock: a callback may schedule or cancel other timers.
    runGuarded(fn, "timer callback failed");
    ++fired;
  }
}

size_t ManualTimerService::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

namespace {
std::atomic<TimerService*> installedTimers{nullptr};
}  // namespace

TimerService& timers() {
  TimerService* t = installedTimers.load(std::memory_order_acquire);
  if (t) return *t;
  static RealTimerService real;
  return real;
}

void setTimers(TimerService* service) { installedTimers.store(service, std::memory_order_release); }

// ---- MainThreadQueue

void MainThreadQueue::post(std::function<void()> fn) {
  if (!fn) return;
  const bool fromMain = isMainThread();
  std::lock_guard lock(mutex_);
  items_.push_back({std::move(fn), nextSequence_++, fromMain});
}

MainThreadQueue::Mark MainThreadQueue::mark() const {
  std::lock_guard lock(mutex_);
  return nextSequence_;
}

size_t MainThreadQueue::drain() { return drain(std::numeric_limits<Mark>::max()); }

size_t MainThreadQueue::drain(Mark otherThreadsUpTo) {
  assertMainThread("MainThreadQueue::drain");
  if (draining_) {
    logError("MainThreadQueue::drain called from inside a queued item; it runs at the next drain");
    return 0;
  }
  std::unique_lock lock(mutex_);
  if (items_.empty()) return 0;
  // The batch's storage is kept from drain to drain (a drain of another queue from inside an
  // item finds none and makes its own), and the items left for later close up in place: a
  // drain allocates nothing once the batch has held a frame's items.
  static std::vector<Item> spare;
  std::vector<Item> batch;
  batch.swap(spare);
  size_t later = 0;
  for (Item& item : items_) {
    if (item.fromMainThread || item.sequence < otherThreadsUpTo) batch.push_back(std::move(item));
    else if (&items_[later++] != &item) items_[later - 1] = std::move(item);
  }
  items_.resize(later);
  lock.unlock();
  draining_ = true;
  for (Item& item : batch) {
    runGuarded(item.fn, "unobserved fault in a main-thread item");
    item.fn = nullptr;
  }
  draining_ = false;
  const size_t ran = batch.size();
  batch.clear();
  spare.swap(batch);
  return ran;
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

MainThreadQueue& mainThreadQueue() {
  static MainThreadQueue queue;
  return queue;
}

// ---- main thread

namespace {
// Dynamic initialisation runs on the process's initial thread, before main().
std::atomic<std::thread::id> mainThreadId{std::this_thread::get_id()};
}  // namespace

void markMainThread() { mainThreadId.store(std::this_thread::get_id()); }

bool isMainThread() { return mainThreadId.load() == std::this_thread::get_id(); }

void assertMainThread(const char* what) {
  if (isMainThread()) return;
  logError(std::string(what) + " must run on the main thread");
  assert(false && "called off the main thread");
}

}  // namespace engine
