/*
 * Converts between second counts, calendar parts and display strings. A DateTime is a count of
 * seconds from 1970 on its own clock plus a kind; its accessors work each part out from that count
 * on every call, and FromParts goes the other way. The zone offset enters only in ToUnixTimestamp
 * and GetTimeZone, so the parts are never shifted to local time.
 */
#include "framework/UtilTime.h"

#include <cmath>
#include <cstdio>

#include "engine/Clock.h"

namespace vintor {

namespace {

constexpr std::int64_t kDay = 86'400;

// Floor division, so times before 1970 fall on the right day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::chrono::year_month_day dateOf(std::int64_t seconds) {
  return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(floorDiv(seconds, kDay))));
}

// Stays in 0..86399 for negative counts as well: -1 lies in day -1 and gives 86399, so it reads as
// 23:59:59 on 31 December 1969.
std::int64_t secondOfDay(std::int64_t seconds) { return seconds - floorDiv(seconds, kDay) * kDay; }

std::string twoDigits(std::int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}

}  // namespace

// The month must be 1 to 12. A day past the month's end runs on into the next month, and hour,
// minute and second are simply added, so hour 24 is the next midnight.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  using namespace std::chrono;
  auto date = sys_days(std::chrono::year(year) / std::chrono::month(unsigned(month)) / std::chrono::day(unsigned(day)));
  return {date.time_since_epoch().count() * kDay + hour * 3600 + minute * 60 + second, kind};
}

int DateTime::Year() const { return int(dateOf(seconds).year()); }
int DateTime::Month() const { return int(unsigned(dateOf(seconds).month())); }
int DateTime::Day() const { return int(unsigned(dateOf(seconds).day())); }
int DateTime::Hour() const { return int(secondOfDay(seconds) / 3600); }
int DateTime::Minute() const { return int(secondOfDay(seconds) / 60 % 60); }
int DateTime::Second() const { return int(secondOfDay(seconds) % 60); }

namespace Util {

std::int64_t CurrentUTCTimestamp() { return engine::utcSeconds(); }

DateTime FromUnixTimestamp(std::int64_t seconds) { return {seconds, DateTimeKind::Unspecified}; }

std::int64_t ToUnixTimestamp(const DateTime& dateTime) {
  // Every other kind, Unspecified included, is read as local time below.
  if (dateTime.kind == DateTimeKind::Utc) return dateTime.seconds;
  // The offset belongs to the UTC instant, which is what is being found: one correction
  // step lands right except within the hour a clock change skips or repeats.
  std::int64_t guess = dateTime.seconds - engine::clock().utcOffsetSeconds(dateTime.seconds);
  // Say the offset goes from -5 h to -4 h at UTC 25200. Local 12600 (3:30) first finds -18000 and
  // guesses 30600; the offset there is -14400, so the result is 27000, which is 3:30 under the new
  // offset.
  return dateTime.seconds - engine::clock().utcOffsetSeconds(guess);
}

// Hours to one decimal: an offset of 5 h 30 min gives 5.5, and 5 h 45 min gives 5.8.
double GetTimeZone() { return std::round(engine::utcOffsetSeconds() / 3600.0 * 10) / 10; }

void GetTimeComponents(std::int64_t totalSeconds, std::int32_t& days, std::int32_t& hours, std::int32_t& minutes,
                       std::int32_t& seconds) {
  // Cleared first, so the early returns leave zeros in the parts they do not set; a negative total
  // gives all zeros.
  days = hours = minutes = seconds = 0;
  if (totalSeconds < 0) return;
  if (totalSeconds < 60) {
    seconds = std::int32_t(totalSeconds);
    return;
  }
  minutes = std::int32_t(std::floor(float(totalSeconds) / 60.0f));
  seconds = std::int32_t(totalSeconds % 60);
  // Carries upward one unit at a time: 90061 is 1501 min 1 s, then 25 h 1 min, then 1 day 1 h.
  if (minutes > 59) {
    hours = std::int32_t(std::floor(float(minutes) / 60.0f));
    minutes %= 60;
  }
  if (hours > 23) {
    days = std::int32_t(std::floor(float(hours) / 24.0f));
    hours %= 24;
  }
}

void GetFormattedTime(TimeSpan span, std::int32_t& days, std::int32_t& hours, std::int32_t& minutes,
                      std::int32_t& seconds) {
  std::int64_t total = span.count() / 1000;  // toward zero, as the span's components are
  days = std::int32_t(total / kDay);
  hours = std::int32_t(total / 3600 % 24);
  minutes = std::int32_t(total / 60 % 60);
  seconds = std::int32_t(total % 60);
}

std::string GetTimerString(std::int64_t targetUnixSeconds) {
  std::int64_t left = targetUnixSeconds - CurrentUTCTimestamp();
  // A negative rest would otherwise be read as a time on the day before 1970, -1 as 23:59:59.
  if (left < 0) return "00:00";
  DateTime t = FromUnixTimestamp(left);
  std::string minutesAndSeconds = twoDigits(t.Minute()) + ":" + twoDigits(t.Second());
  return t.Hour() == 0 ? minutesAndSeconds : twoDigits(t.Hour()) + ":" + minutesAndSeconds;
}

std::string GetTimeDurationString(TimeSpan span) {
  std::int32_t days, hours, minutes, seconds;
  GetFormattedTime(span, days, hours, minutes, seconds);
  std::string out;
  // Parts that are zero or negative are left out, and each one written ends in a blank: 93784000
  // ms gives "1d 2h 3m 4s ". A span under one second, or a negative one, gives an empty string.
  if (days > 0) out += std::to_string(days) + "d ";
  if (hours > 0) out += std::to_string(hours) + "h ";
  if (minutes > 0) out += std::to_string(minutes) + "m ";
  if (seconds > 0) out += std::to_string(seconds) + "s ";
  return out;
}

}  // namespace Util
}  // namespace vintor
