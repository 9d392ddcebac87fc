#pragma once
// The lane battle's time stamps: the local time of day in milliseconds (hour x 3600000 +
// minute x 60000 + second x 1000 + millisecond), read through the engine's clock so a test
// injects it, and the wait between two of them.
//
// Guarantees: a wait is taken modulo one day into (-12 h, +12 h], so a stamp just after
// midnight seen just before it is a short wait ahead, never almost a day behind.
//
//   float waitSeconds = TimeOfDayDifference(stamp, LocalTimeOfDayMillis()) / 1000.0f;
//
// Main thread.
#include <cstdint>

namespace jollivo::lane {

inline constexpr int64_t kDayMillis = 86'400'000;

int64_t LocalTimeOfDayMillis();
// `later` minus `now`, wrapped into (-12 h, +12 h].
int64_t TimeOfDayDifference(int64_t later, int64_t now);

}  // namespace jollivo::lane
