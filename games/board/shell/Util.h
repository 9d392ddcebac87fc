#pragma once
// The board game's small helpers. Shuffle gives a shuffled copy (the input stays): from the
// last element down, each swaps with one drawn from those before it and itself. It draws from
// the engine's generator, so a run's seed gives the same order every time.
//
//   PlayerProfile::listOfSkinIDs = Util::Shuffle(PlayerProfile::listOfSkinIDs);
// Main thread only.
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace jollivo::dicequest {

struct Util {
  template <class T>
  static std::vector<T> Shuffle(std::vector<T> list) {
    for (int n = static_cast<int>(list.size()); n > 1;) {
      const int k = engine::Random::range(0, n);
      --n;
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
    return list;
  }
};

}  // namespace jollivo::dicequest
