#pragma once
// The server's clock as the app estimates it: the last server time a successful reply
// carried, moved on by the local clock since it arrived.
//
// Guarantees: Update ignores 0 and less; before any server time ServerTimestamp is 0 and
// ServerTime the minimum date; afterwards ServerTimestamp is the stored time plus the whole
// seconds elapsed on the local clock since it was stored, plus 1. Local time is the
// engine's UTC clock, so a test's manual clock moves it.
//
//   clock.Update(reply.ServerTimeStamp());
//   int64_t age = clock.ServerTimestamp() - request.sentAt;
//
// Main thread only.
#include <chrono>
#include <cstdint>

namespace quenbrook::core {

class QBServerClock {
 public:
  using Date = std::chrono::sys_time<std::chrono::milliseconds>;
  // 0001-01-01T00:00:00.
  static Date MinDate();

  // Ignores 0 and less.
  void Update(int64_t timeStamp);
  // Stores the time as it is, with the local clock's reading.
  void Set(int64_t timeStamp);
  int64_t ServerTimestamp() const;
  // The date of ServerTimestamp; records ServerTimeDiff as the local clock's lead on it.
  Date ServerTime();
  // The local clock minus the ServerTimeDiff of the last ServerTime read.
  Date LocalServerTime() const;
  std::chrono::milliseconds ServerTimeDiff() const { return serverTimeDiff_; }

 private:
  static Date LocalNow();

  int64_t serverTimeStamp_ = 0;
  Date currentLocalTime_ = MinDate();
  std::chrono::milliseconds serverTimeDiff_{0};
};

}  // namespace quenbrook::core
