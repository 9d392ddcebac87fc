#pragma once
// The process clock: a monotonic clock for real time and timers, and the UTC wall clock.
//
// Everything in the engine that reads real time or the date goes through clock(), so a
// test installs a ManualClock and time moves only when the test (or the engine's test
// frame loop) advances it. Advancing a ManualClock moves its wall clock by the same
// amount, as a real device's would; setUtcMillis jumps the date without moving real time.
//
//   engine::ManualClock manual;  engine::setClock(&manual);
//   manual.advanceMicros(60'000'000);   // a 60-s time-out is now due
#include <atomic>
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock();
  // Microseconds on a clock that never goes back; its origin means nothing.
  virtual int64_t monotonicMicros() const = 0;
  // Unix time in milliseconds, UTC.
  virtual int64_t utcMillis() const = 0;
  // The local time zone's offset from UTC, in seconds, at that UTC instant (daylight saving
  // time included). The system's zone (TZ, else the system setting) unless a clock says else.
  virtual int32_t utcOffsetSeconds(int64_t utcSeconds) const;
};

// steady_clock and system_clock. Thread-safe.
class SystemClock final : public Clock {
 public:
  int64_t monotonicMicros() const override;
  int64_t utcMillis() const override;
};

// Moves only when told. Thread-safe: timer threads may read it while the main thread advances it.
class ManualClock final : public Clock {
 public:
  // 2024-01-01T00:00:00Z: a fixed date, so tests that print or compare dates are reproducible.
  static constexpr int64_t kDefaultUtcMillis = 1'704'067'200'000;

  explicit ManualClock(int64_t utcMillis = kDefaultUtcMillis) : utc_(utcMillis * 1000) {}

  int64_t monotonicMicros() const override { return mono_.load(); }
  int64_t utcMillis() const override { return utc_.load() / 1000; }

  // Negative amounts are ignored: the monotonic clock never goes back.
  void advanceMicros(int64_t micros);
  void advanceMillis(int64_t millis) { advanceMicros(millis * 1000); }
  void setUtcMillis(int64_t millis) { utc_.store(millis * 1000); }
  // A fixed zone, UTC until set, so local times in tests do not depend on the machine.
  int32_t utcOffsetSeconds(int64_t) const override { return offset_.load(); }
  void setUtcOffsetSeconds(int32_t seconds) { offset_.store(seconds); }

 private:
  std::atomic<int64_t> mono_{0};
  std::atomic<int32_t> offset_{0};
  std::atomic<int64_t> utc_;  // in microseconds, so sub-millisecond advances add up
};

// The process clock; a SystemClock until setClock is given another. setClock(nullptr)
// restores the SystemClock. The caller keeps the installed clock alive while it is installed.
Clock& clock();
void setClock(Clock* clock);

// The wall clock through clock().
int64_t utcMillis();
int64_t utcSeconds();
// The local zone's offset now, through clock().
int32_t utcOffsetSeconds();

}  // namespace engine
