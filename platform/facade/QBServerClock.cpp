/*
 * Estimates the server's time by pairing a stored server stamp with the local clock's reading at
 * that moment and adding the local time elapsed since.
 */
#include "platform/facade/QBServerClock.h"

#include "engine/Clock.h"

namespace quenbrook::core {

using std::chrono::milliseconds;

QBServerClock::Date QBServerClock::MinDate() {
  return std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1};
}

QBServerClock::Date QBServerClock::LocalNow() { return Date{milliseconds{engine::utcMillis()}}; }

void QBServerClock::Update(int64_t timeStamp) {
  if (timeStamp > 0) Set(timeStamp);
}

void QBServerClock::Set(int64_t timeStamp) {
  serverTimeStamp_ = timeStamp;
  currentLocalTime_ = LocalNow();
}

int64_t QBServerClock::ServerTimestamp() const {
  if (serverTimeStamp_ == 0) return 0;
  // Rounded down to whole seconds: a stamp of 1000 read 2.7 seconds later gives 1000 + 2 + 1 =
  // 1003.
  auto elapsed = std::chrono::floor<std::chrono::seconds>(LocalNow() - currentLocalTime_);
  return serverTimeStamp_ + elapsed.count() + 1;
}

QBServerClock::Date QBServerClock::ServerTime() {
  int64_t stamp = ServerTimestamp();
  if (stamp == 0) return MinDate();
  Date server{std::chrono::seconds{stamp}};
  // Negative when the server is ahead; LocalServerTime subtracts it, and it stays at zero until a
  // server time has been read.
  serverTimeDiff_ = LocalNow() - server;
  return server;
}

QBServerClock::Date QBServerClock::LocalServerTime() const { return LocalNow() - serverTimeDiff_; }

}  // namespace quenbrook::core
