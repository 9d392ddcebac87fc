#pragma once
// The two ways the quiz turns a drawn or configured number into a whole one: configs and the
// player's experience range round halves to the even neighbour (0.5 gives 0, 1.5 gives 2),
// editor ranges round halves away from zero (2.5 gives 3, -2.5 gives -3).
#include <cmath>

namespace jollivo::bekora {

inline int RoundHalfToEven(double value) {
  const double floor = std::floor(value);
  const double rest = value - floor;
  if (rest < 0.5) return static_cast<int>(floor);
  if (rest > 0.5) return static_cast<int>(floor) + 1;
  return std::fmod(floor, 2.0) == 0 ? static_cast<int>(floor) : static_cast<int>(floor) + 1;
}

inline int RoundHalfAwayFromZero(double value) { return static_cast<int>(std::round(value)); }

}  // namespace jollivo::bekora
