/*
 * Turns the engine clock's UTC time into a local time of day and measures the shorter way round
 * between two such stamps.
 */
#include "games/lane/core/TimeOfDay.h"

#include "engine/Clock.h"

namespace jollivo::lane {

int64_t LocalTimeOfDayMillis() {
  const int64_t utc = engine::clock().utcMillis();
  const int64_t local = utc + int64_t(engine::clock().utcOffsetSeconds(utc / 1000)) * 1000;
  return ((local % kDayMillis) + kDayMillis) % kDayMillis;
}

int64_t TimeOfDayDifference(int64_t later, int64_t now) {
  // Adding a day before the second modulo removes a negative remainder. A stamp of 10000 seen at
  // 86390000 gives -86380000, which becomes 20000, a wait of 20 s.
  int64_t wait = ((later - now) % kDayMillis + kDayMillis) % kDayMillis;
  if (wait > kDayMillis / 2) wait -= kDayMillis;
  return wait;
}

}  // namespace jollivo::lane
