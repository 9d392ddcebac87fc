#pragma once
// Threads of the engine: one worker pool, one-shot timers, and the queue that brings work
// back to the main thread. All game logic runs on the main thread; other threads only
// compute and post their results through the MainThreadQueue.
//
// Guarantees:
// - ThreadPool runs every queued item once, on one of its threads, in no promised order;
//   its destructor runs what is still queued, then joins.
// - A timer fires at most once, never before clock().monotonicMicros() reaches its due time;
//   timers due at the same time fire in the order they were scheduled; a timer cancelled
//   before it fires never fires. RealTimerService fires on its own thread and its destructor
//   drops pending timers and joins; ManualTimerService fires on the thread calling fireDue().
// - MainThreadQueue::drain runs, in arrival order, exactly what was posted before it began;
//   what is posted while it runs waits for the next drain. Given a mark, it leaves what other
//   threads posted after the mark for the next drain as well.
//
//   engine::timers().schedule(60'000, [] { /* the call timed out */ });
//   engine::mainThreadQueue().post([reply] { /* back on the main thread */ });
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class ThreadPool {
 public:
  explicit ThreadPool(size_t threads = 4);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Any thread, including the pool's own. An item that throws is logged; the pool goes on.
  void queue(std::function<void()> work);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> items_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The one worker pool of the process.
ThreadPool& threadPool();

// 0 is never a timer's id, so callers may use it for "no timer".
using TimerId = uint64_t;

namespace detail {
// Pending timers ordered by (due, id); ids grow, so ties keep scheduling order. Not locked:
// each service guards its own.
class TimerQueue {
 public:
  TimerId add(int64_t dueMicros, std::function<void()> fn);
  bool remove(TimerId id);
  // The earliest timer due by `now` whose id is below `idLimit`, taken out of the queue.
  std::function<void()> takeDue(int64_t now, TimerId idLimit);
  bool empty() const { return byDue_.empty(); }
  int64_t earliestDue() const { return byDue_.begin()->first.first; }
  size_t size() const { return byDue_.size(); }
  TimerId nextId() const { return nextId_; }

 private:
  std::map<std::pair<int64_t, TimerId>, std::function<void()>> byDue_;
  std::unordered_map<TimerId, int64_t> dueOf_;
  TimerId nextId_ = 1;
};
}  // namespace detail

class TimerService {
 public:
  virtual ~TimerService();
  // Any thread. Due at clock().monotonicMicros() + delayMs ms; a negative delay counts as 0.
  virtual TimerId schedule(int64_t delayMs, std::function<void()> fn) = 0;
  // Any thread. True when the timer was pending and now never fires; false when it has
  // fired, is firing, or never existed.
  virtual bool cancel(TimerId id) = 0;
};

// Fires on its own thread. Meant to run over the system clock: it sleeps in real time
// until the earliest due time. Not to be destroyed from inside one of its own callbacks.
class RealTimerService final : public TimerService {
 public:
  RealTimerService();
  ~RealTimerService() override;

  TimerId schedule(int64_t delayMs, std::function<void()> fn) override;
  bool cancel(TimerId id) override;

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  detail::TimerQueue queue_;
  bool stopping_ = false;
  std::thread thread_;
};

// Fires only inside fireDue(), so with a ManualClock a 60-s time-out is one advance away.
// The engine calls fireDue() at the start of each frame; tests may call it directly.
class ManualTimerService final : public TimerService {
 public:
  TimerId schedule(int64_t delayMs, std::function<void()> fn) override;
  bool cancel(TimerId id) override;

  // Fires, in due order, every timer due by the clock's time at the call. Timers scheduled
  // by those callbacks wait for the next call, even when already due (a 0-ms timer set
  // while firing does not fire in the same frame). Returns how many fired.
  size_t fireDue();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  detail::TimerQueue queue_;
};

// The process timer service; a RealTimerService until setTimers is given another.
// setTimers(nullptr) restores it. The caller keeps the installed service alive.
TimerService& timers();
void setTimers(TimerService* service);

class MainThreadQueue {
 public:
  // Any thread. An empty function is ignored.
  void post(std::function<void()> fn);
  // Main thread. Runs what was queued before the drain began, in arrival order; an item
  // that throws is logged as an unobserved fault and the drain goes on. Returns how many ran.
  // A drain called from inside an item is refused (logged, returns 0), so a continuation
  // never runs inside another one.
  size_t drain();
  // Main thread. A point in the queue: drain(mark) runs what the main thread posted before the
  // drain began, and what other threads posted before the mark.
  using Mark = uint64_t;
  Mark mark() const;
  size_t drain(Mark otherThreadsUpTo);
  size_t pending() const;

 private:
  struct Item {
    std::function<void()> fn;
    uint64_t sequence;
    bool fromMainThread;
  };
  mutable std::mutex mutex_;
  std::deque<Item> items_;
  uint64_t nextSequence_ = 0;
  bool draining_ = false;  // main thread only
};

// The process queue that the frame loop drains.
MainThreadQueue& mainThreadQueue();

// The main thread is the process's initial thread unless markMainThread() names another.
void markMainThread();
bool isMainThread();
// Off the main thread: logs "<what> must run on the main thread" and, in debug builds, aborts.
void assertMainThread(const char* what);

}  // namespace engine
