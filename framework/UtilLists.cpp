#include "framework/UtilLists.h"

#include "engine/Clock.h"
#include "engine/Random.h"

namespace vintor::Util {

namespace detail {

std::uint32_t UniformBelow(std::mt19937& generator, std::uint32_t bound) {
  // Reject the top stretch of the 32-bit range that would favour small results.
  const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  std::uint32_t draw = 0;
  do {
    draw = static_cast<std::uint32_t>(generator());
  } while (draw >= limit);
  return draw % bound;
}

std::uint32_t MillisecondSeed() {
  // Time zones are whole minutes away from UTC, so this is the local time's millisecond too.
  return static_cast<std::uint32_t>(engine::utcMillis() % 1000);
}

}  // namespace detail

std::int32_t GetRandomNumber(std::int32_t minimum, std::int32_t maximum) {
  if (maximum < minimum) throw std::out_of_range("'minValue' cannot be greater than maxValue.");
  return engine::Random::range(minimum, maximum);
}

float GetRandomNumber(float minimum, float maximum) {
  // 24 random bits fill a single's mantissa exactly, so u never rounds up to 1.
  constexpr int kSteps = 1 << 24;
  float u = static_cast<float>(engine::Random::range(0, kSteps)) / static_cast<float>(kSteps);
  return minimum + (maximum - minimum) * u;
}

std::int32_t Median(std::vector<std::int32_t>& array) {
  std::sort(array.begin(), array.end());
  std::size_t middle = array.size() / 2;
  if (array.size() % 2 == 1) return array[middle];
  return static_cast<std::int32_t>((static_cast<std::int64_t>(array[middle - 1]) + array[middle]) / 2);
}

bool IsNumber(const JsonValue& value) { return value.isNumber(); }

bool IsPrime(std::int32_t number) {
  if (number < 2) return false;
  for (std::int64_t d = 2; d * d <= number; ++d) {
    if (number % d == 0) return false;
  }
  return true;
}

}  // namespace vintor::Util
