#pragma once
// The one random source of the engine: every draw of the game (dice, bots, seats, names)
// comes from here, so one seed replays a whole run.
//
// Guarantees: the same seed gives the same sequence on every machine and build (our own
// mapping over std::mt19937_64, whose output the standard fixes; no std:: distributions,
// whose output is not fixed). Unseeded, it seeds itself once from the OS's entropy.
// Safe from any thread; a sequence is reproducible when drawn from one thread.
//
//   engine::Random::seed(42);
//   int die = engine::Random::range(1, 7);      // 1..6
#include <cstdint>

namespace engine {

class Random {
 public:
  static void seed(uint64_t seed);
  // [a, b): the upper end is excluded; b <= a gives a. Uniform, without modulo bias.
  static int range(int a, int b);
  // [a, b] with both ends reachable; b < a gives a value in [b, a].
  static float range(float a, float b);
  // [0, 1], both ends included.
  static float value();
};

}  // namespace engine
