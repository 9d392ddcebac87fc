#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

Clock::~Clock() = default;

int32_t Clock::utcOffsetSeconds(int64_t utcSeconds) const {
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int32_t>(local.tm_gmtoff);
}

int64_t SystemClock::monotonicMicros() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::utcMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void ManualClock::advanceMicros(int64_t micros) {
  if (micros <= 0) return;
  mono_.fetch_add(micros);
  utc_.fetch_add(micros);
}

namespace {
std::atomic<Clock*> installed{nullptr};

// Never destroyed: pool and timer threads may read the clock while statics are torn down.
Clock& systemClock() {
  static Clock* c = new SystemClock;
  return *c;
}
}  // namespace

Clock& clock() {
  Clock* c = installed.load(std::memory_order_acquire);
  return c ? *c : systemClock();
}

void setClock(Clock* c) { installed.store(c, std::memory_order_release); }

int64_t utcMillis() { return clock().utcMillis(); }

int64_t utcSeconds() {
  int64_t ms = utcMillis();
  // Floor, not truncation, so the second boundary is the same on both sides of 1970.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int32_t utcOffsetSeconds() { return clock().utcOffsetSeconds(utcSeconds()); }

}  // namespace engine
