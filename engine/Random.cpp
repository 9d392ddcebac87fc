#include "engine/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace engine {
namespace {

std::mutex mutex;
std::mt19937_64 generator;
bool seeded = false;

uint64_t next() {
  if (!seeded) {
    std::random_device entropy;
    generator.seed((uint64_t(entropy()) << 32) | entropy());
    seeded = true;
  }
  return generator();
}

// Uniform in [0, span) by rejecting the top partial block of 2^64 values.
uint64_t below(uint64_t span) {
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw;
  do draw = next();
  while (draw >= limit);
  return draw % span;
}

// 2^24 evenly spaced points over [0, 1]; numerator and denominator are exact in a float, so
// 0 and 1 both come out exactly.
float unit() { return float(next() >> 40) / float((1u << 24) - 1); }

}  // namespace

void Random::seed(uint64_t s) {
  std::lock_guard lock(mutex);
  generator.seed(s);
  seeded = true;
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  std::lock_guard lock(mutex);
  const uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  return int(int64_t(a) + int64_t(below(span)));
}

float Random::range(float a, float b) {
  float t;
  {
    std::lock_guard lock(mutex);
    t = unit();
  }
  // This form hits a at t = 0 and b at t = 1 exactly; a + (b - a) * t can miss b by rounding.
  float v = (1.0f - t) * a + t * b;
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

float Random::value() {
  std::lock_guard lock(mutex);
  return unit();
}

}  // namespace engine
