/*
 * Exercises the worker pool, the main thread queue and the manual and real timers for order,
 * faults and shutdown. Tests with real threads wait on a counted signal or a join instead of
 * guessing how long work takes, while the manual timer tests move a clock by hand and call
 * fireDue() themselves. The pool and the real timers run callbacks on their own threads, so
 * results shared with the test go through atomics, a mutex or the signal; queue items run on the
 * thread that drains.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Threads.h"
#include "foundation_support.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::LogCapture;
using testing::ManualClockScope;

// Waits (bounded) for a condition that other threads make true.
class Signal {
 public:
  void notify() {
    {
      std::lock_guard lock(mutex_);
      ++count_;
    }
    cv_.notify_all();
  }
  // Counting keeps a notify that comes before the wait from being lost. The result is false if the
  // limit passes first, so callers must check it.
  bool waitFor(int count, std::chrono::milliseconds limit = 2s) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, limit, [&] { return count_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  int count_ = 0;
};

TEST(ThreadPool, RunsEveryItemQueuedFromSeveralThreadsAndJoinsAfterTheLast) {
  std::atomic<int> ran{0};
  constexpr int kProducers = 4, kEach = 500;
  {
    // The producers are joined inside this block, so nobody queues into the pool while it is being
    // destroyed.
    ThreadPool pool(3);
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
      producers.emplace_back([&] {
        for (int i = 0; i < kEach; ++i) pool.queue([&] { ran.fetch_add(1); });
      });
    for (auto& t : producers) t.join();
  }  // the destructor runs what is still queued before joining
  EXPECT_EQ(ran.load(), kProducers * kEach);
}

TEST(ThreadPool, AnItemThatThrowsIsLoggedAndThePoolGoesOn) {
  LogCapture log;
  Signal done;
  // With one worker the second item can only run after the faulty one, so its signal shows that
  // the pool got past the fault.
  ThreadPool pool(1);
  pool.queue([] { throw std::runtime_error("disk full"); });
  pool.queue([&] { done.notify(); });
  ASSERT_TRUE(done.waitFor(1));
  EXPECT_TRUE(log.contains("disk full"));
}

TEST(MainThreadQueue, ItemsFromSeveralThreadsRunOnTheMainThreadInArrivalOrder) {
  MainThreadQueue queue;
  constexpr int kProducers = 4, kEach = 300;
  std::vector<std::vector<int>> seen(kProducers);  // touched only by drained items
  bool allOnMain = true;
  std::atomic<int> finished{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p)
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i)
        queue.post([&, p, i] {
          allOnMain = allOnMain && isMainThread();
          seen[p].push_back(i);
        });
      finished.fetch_add(1);
    });
  size_t ran = 0;
  while (finished.load() < kProducers) ran += queue.drain();  // drains race the producers
  for (auto& t : producers) t.join();
  // Items posted between the loop's last drain and the final increment are still queued, so one
  // more drain is needed for the full 1200.
  ran += queue.drain();

  EXPECT_EQ(ran, size_t(kProducers * kEach));
  EXPECT_TRUE(allOnMain);
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(seen[p].size(), size_t(kEach));
    // Order is checked per producer, since how the four interleave is up to the scheduler.
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
  }
  EXPECT_EQ(queue.pending(), 0u);
}

TEST(MainThreadQueue, ADrainRunsOnlyWhatWasQueuedBeforeItAndSurvivesAFault) {
  LogCapture log;
  MainThreadQueue queue;
  std::vector<std::string> order;
  queue.post([&] {
    order.push_back("a");
    queue.post([&] { order.push_back("posted during the drain"); });
  });
  queue.post([] { throw std::runtime_error("reply parse failed"); });
  queue.post([&] {
    order.push_back("c");
    EXPECT_EQ(queue.drain(), 0u);  // nested drain refused: no continuation inside another
  });

  // The item that threw counts too: a, the fault and c make 3. The item posted meanwhile waits for
  // the next drain.
  EXPECT_EQ(queue.drain(), 3u);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(log.contains("unobserved fault"));
  EXPECT_TRUE(log.contains("reply parse failed"));
  EXPECT_EQ(queue.pending(), 1u);

  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(order.back(), "posted during the drain");
}

TEST(MainThread, OnlyTheMarkedThreadIsMain) {
  EXPECT_TRUE(isMainThread());
  bool otherIsMain = true;
  std::thread([&] { otherIsMain = isMainThread(); }).join();
  EXPECT_FALSE(otherIsMain);

  std::thread([] { markMainThread(); }).join();
  EXPECT_FALSE(isMainThread());
  // The mark belongs to the whole process, so it must come back to this thread or the later tests
  // that need it would fail.
  markMainThread();
  EXPECT_TRUE(isMainThread());
}

#ifndef NDEBUG
TEST(MainThreadDeathTest, AssertOffTheMainThreadNamesTheCallAndAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(std::thread([] { assertMainThread("Scene load"); }).join(), "Scene load must run on the main thread");
}
#endif

class ManualTimers : public ::testing::Test {
 protected:
  // Declared before the timers, so the manual clock is installed when they are built and removed
  // only after they are gone.
  ManualClockScope clock;
  ManualTimerService timers;
  std::vector<std::string> fired;

  TimerId add(int64_t delayMs, std::string name) {
    return timers.schedule(delayMs, [this, name] { fired.push_back(name); });
  }
};

TEST_F(ManualTimers, FireInDueOrderWithTiesInSchedulingOrderAndOnlyOnceDue) {
  add(60'000, "time-out");
  add(10, "b");
  add(0, "a");
  add(10, "c");
  add(-5, "negative counts as zero");

  EXPECT_EQ(timers.fireDue(), 2u);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "negative counts as zero"}));

  clock.manual.advanceMillis(9);
  EXPECT_EQ(timers.fireDue(), 0u);
  clock.manual.advanceMillis(1);
  EXPECT_EQ(timers.fireDue(), 2u);
  EXPECT_EQ(fired.back(), "c");
  EXPECT_EQ(fired[fired.size() - 2], "b");

  // The 60000 ms timer was set at 0 and the clock stands at 10, so 59989 more leaves it 1 ms
  // short.
  clock.manual.advanceMillis(59'989);
  EXPECT_EQ(timers.fireDue(), 0u);
  clock.manual.advanceMillis(1);  // sixty seconds have passed: no waiting in the test
  EXPECT_EQ(timers.fireDue(), 1u);
  EXPECT_EQ(fired.back(), "time-out");
  EXPECT_EQ(timers.pending(), 0u);
  EXPECT_EQ(timers.fireDue(), 0u);  // fired once only
}

TEST_F(ManualTimers, ACancelledTimerNeverFiresAndCancelAfterFiringIsFalse) {
  TimerId cancelled = add(100, "cancelled");
  TimerId kept = add(100, "kept");
  EXPECT_TRUE(timers.cancel(cancelled));
  EXPECT_FALSE(timers.cancel(cancelled));
  EXPECT_FALSE(timers.cancel(0));

  clock.manual.advanceMillis(100);
  timers.fireDue();
  EXPECT_EQ(fired, (std::vector<std::string>{"kept"}));
  EXPECT_FALSE(timers.cancel(kept));
}

TEST_F(ManualTimers, TimersSetWhileFiringWaitForTheNextCallAndAFaultDoesNotStopTheRest) {
  LogCapture log;
  timers.schedule(0, [this] {
    fired.push_back("first");
    add(0, "set while firing");
  });
  timers.schedule(0, [] { throw std::runtime_error("boom"); });
  add(0, "after the fault");

  // All three count as fired, the throwing one included; the timer added by the first was not
  // there when the call began.
  EXPECT_EQ(timers.fireDue(), 3u);
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "after the fault"}));
  EXPECT_TRUE(log.contains("boom"));
  EXPECT_EQ(timers.fireDue(), 1u);
  EXPECT_EQ(fired.back(), "set while firing");
}

TEST_F(ManualTimers, CanBeScheduledFromOtherThreads) {
  std::vector<std::thread> threads;
  std::atomic<int> count{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      // The longest delay is 6 ms, so moving the clock on by 7 makes all 400 due in a single call.
      for (int i = 0; i < 100; ++i) timers.schedule(i % 7, [&] { count.fetch_add(1); });
    });
  for (auto& t : threads) t.join();
  clock.manual.advanceMillis(7);
  EXPECT_EQ(timers.fireDue(), 400u);
  EXPECT_EQ(count.load(), 400);
}

TEST(ProcessTimers, SetTimersInstallsAServiceAndNullRestoresTheRealOne) {
  ManualTimerService manual;
  TimerService& real = timers();
  setTimers(&manual);
  EXPECT_EQ(&timers(), &manual);
  // The local service must be taken out again before it is destroyed.
  setTimers(nullptr);
  EXPECT_EQ(&timers(), &real);
}

// Real timers: short delays only, and every wait is for an event, never a bare sleep.
TEST(RealTimers, FireOnTheirThreadInDueOrderAndACancelledOneNever) {
  RealTimerService service;
  std::mutex mutex;
  std::vector<int> order;
  Signal done;
  // n is copied because the returned function outlives this call; the rest refers to locals of the
  // test.
  auto record = [&](int n) {
    return [&, n] {
      {
        std::lock_guard lock(mutex);
        order.push_back(n);
      }
      done.notify();
    };
  };
  service.schedule(30, record(3));
  TimerId cancelled = service.schedule(15, record(99));
  service.schedule(20, record(2));
  service.schedule(5, record(1));  // earlier than the one the thread already sleeps for
  EXPECT_TRUE(service.cancel(cancelled));

  // Three signals, not four: the cancelled timer sends none.
  ASSERT_TRUE(done.waitFor(3));
  std::lock_guard lock(mutex);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(RealTimers, ALaterScheduledEarlierTimerIsNotHeldBehindALongOne) {
  RealTimerService service;
  Signal done;
  service.schedule(60'000, [] {});
  service.schedule(1, [&] { done.notify(); });
  // Held behind the long one, it would come after a minute.
  EXPECT_TRUE(done.waitFor(1, 30s));
}

TEST(RealTimers, DestructionDropsPendingTimersAndWaitsForARunningCallback) {
  // The shared pointer's count shows whether the dropped timer's function, which holds a copy, was
  // really released.
  auto captured = std::make_shared<int>(0);
  Signal started;
  std::atomic<bool> callbackFinished{false};
  {
    auto service = std::make_unique<RealTimerService>();
    service->schedule(60'000, [captured] { *captured = 1; });
    // The callback uses a plain pointer because the unique_ptr is being torn down while it runs.
    RealTimerService* raw = service.get();
    service->schedule(0, [&, raw] {
      started.notify();
      std::this_thread::sleep_for(20ms);
      raw->schedule(0, [] {});  // the service is still whole while its callback runs
      callbackFinished = true;
    });
    // The block is left only once the callback is running, so the destructor meets it while it is
    // still at work.
    ASSERT_TRUE(started.waitFor(1));
  }  // joins here, mid-callback
  EXPECT_TRUE(callbackFinished.load());
  EXPECT_EQ(*captured, 0);
  EXPECT_EQ(captured.use_count(), 1);  // the dropped timer's function was released
}

TEST(Threads, PoolWorkPostsItsResultBackToTheMainThread) {
  MainThreadQueue queue;
  Signal posted;
  std::thread::id ranOn;
  threadPool().queue([&] {
    int result = 6 * 7;  // stands for work done off the main thread
    queue.post([&, result] {
      ranOn = std::this_thread::get_id();
      EXPECT_EQ(result, 42);
    });
    // Sent after the post, so the drain that follows the wait is sure to find the item.
    posted.notify();
  });
  ASSERT_TRUE(posted.waitFor(1));
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine
