#pragma once
// Unix times, countdowns and durations of the utility library. The system keeps and sends
// times as whole Unix seconds in UTC; the clock is the engine's (engine::clock()), so a test
// that installs a manual clock fixes "now" and the local zone for everything here. No state;
// any thread.
//
//   int64_t now = Util::CurrentUTCTimestamp();
//   std::string left = Util::GetTimerString(expiresAt);   // "04:59" or "01:00:00"
#include <chrono>
#include <cstdint>
#include <string>

namespace vintor {

// What a date-time says about its zone: nothing, UTC, or the device's local time.
enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time to the second, as read on some clock, with the kind that says
// which. Plain value.
struct DateTime {
  // The reading as seconds since 1970-01-01 00:00:00 of that same clock.
  std::int64_t seconds = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                            DateTimeKind kind = DateTimeKind::Unspecified);
  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31
  int Hour() const;
  int Minute() const;
  int Second() const;
  bool operator==(const DateTime&) const = default;
};

// A length of time; the components below are those of the span, all of one sign.
using TimeSpan = std::chrono::milliseconds;

namespace Util {

// Whole seconds since 1970-01-01 00:00:00 UTC.
std::int64_t CurrentUTCTimestamp();
// 1970-01-01 00:00:00 plus the seconds, of no kind; callers read it as UTC.
DateTime FromUnixTimestamp(std::int64_t seconds);
// A UTC date-time as it stands; any other is taken as local time and converted with the
// device's offset at that date.
std::int64_t ToUnixTimestamp(const DateTime& dateTime);
// The device's offset from UTC now, in hours, to one decimal (halves away from zero):
// 5.5 for +05:30, 5.8 for +05:45.
double GetTimeZone();

// Splits a number of seconds into days, hours, minutes and seconds; all 0 for a negative
// one. The carries are computed in single precision, as the server's own clients do.
void GetTimeComponents(std::int64_t totalSeconds, std::int32_t& days, std::int32_t& hours, std::int32_t& minutes,
                       std::int32_t& seconds);
// The span's own components (negative for a negative span).
void GetFormattedTime(TimeSpan span, std::int32_t& days, std::int32_t& hours, std::int32_t& minutes,
                      std::int32_t& seconds);
// The time left until that moment as "mm:ss", or "hh:mm:ss" from one hour on; whole days
// are dropped, and a moment past gives "00:00".
std::string GetTimerString(std::int64_t targetUnixSeconds);
// "1d 5m " style: each non-zero component with its letter and a blank; "" for a zero or
// negative span.
std::string GetTimeDurationString(TimeSpan span);

}  // namespace Util
}  // namespace vintor
