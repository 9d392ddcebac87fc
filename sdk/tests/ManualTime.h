#pragma once
// The process's clock and timers as a test's own while it lives: time moves, and the engine's
// timers fire, only when the test says.
//
//   ManualTime time;
//   time.clock.advanceMillis(499);
//   EXPECT_EQ(time.timers.fireDue(), 0u);
#include "engine/Clock.h"
#include "engine/Threads.h"

namespace sdk::testing {

struct ManualTime {
  engine::ManualClock clock;
  engine::ManualTimerService timers;

  ManualTime() {
    engine::setClock(&clock);
    engine::setTimers(&timers);
  }
  ~ManualTime() {
    engine::setTimers(nullptr);
    engine::setClock(nullptr);
  }
  ManualTime(const ManualTime&) = delete;
  ManualTime& operator=(const ManualTime&) = delete;
};

}  // namespace sdk::testing
