#pragma once
// The broad phase of both kinds of contact (trigger contacts and the body step): boxes swept
// along the axis on which their centres spread the most, each meeting only those that start
// before it ends, so a crowd strung along a lane, whichever way it runs, meets its neighbours
// and not the whole lane. It answers every pair of boxes whose extents overlap on the axes
// asked for, ends that only touch included; callers apply their own exact test to each.
//
//     sweep.add(lo, hi);                       // box 0, box 1, ... in the order added
//     sweep.pairs(3, [&](uint32_t i, uint32_t j) { /* i and j overlap on x, y and z */ });
//
// Each overlapping pair is answered once, in no particular order (callers that need one sort).
// Scratch kept for its capacity; not thread-safe.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::physics {

class Sweep {
 public:
  void clear() {
    boxes_.clear();
    keys_.clear();
    for (Spread& s : spread_) s = {};
  }
  void add(Vector3 lo, Vector3 hi) {
    boxes_.push_back({{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}});
    const float center[3] = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    for (int axis = 0; axis < 3; ++axis) spread_[axis].add(center[axis]);
  }
  size_t size() const { return boxes_.size(); }

  // Calls visit(i, j) for each pair of boxes that overlap on the first `axes` axes (2: x and
  // y only, as 2D shapes lie in one plane whatever their z).
  template <class Visit>
  void pairs(int axes, Visit&& visit) {
    int order[3] = {0, 1, 2};
    std::sort(order, order + axes, [&](int a, int b) { return spread_[a].variance() > spread_[b].variance(); });
    const int along = order[0], next = order[1], last = order[2];
    keys_.clear();
    keys_.reserve(boxes_.size());
    for (size_t i = 0; i < boxes_.size(); ++i) {
      const Box& b = boxes_[i];
      keys_.push_back({b.lo[along], b.hi[along], b.lo[next], b.hi[next], uint32_t(i)});
    }
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.lo < b.lo; });
    for (size_t i = 0; i < keys_.size(); ++i) {
      const Key& ka = keys_[i];
      for (size_t j = i + 1; j < keys_.size() && keys_[j].lo <= ka.hi; ++j) {
        const Key& kb = keys_[j];
        if (ka.loNext > kb.hiNext || kb.loNext > ka.hiNext) continue;
        if (axes == 3) {
          const Box& a = boxes_[ka.box];
          const Box& b = boxes_[kb.box];
          if (a.lo[last] > b.hi[last] || b.lo[last] > a.hi[last]) continue;
        }
        visit(ka.box, kb.box);
      }
    }
  }

 private:
  struct Box {
    float lo[3], hi[3];
  };
  // What the sweep reads of a box, small enough that a pass over them stays in cache: the
  // extent along the swept axis and along the one checked next.
  struct Key {
    float lo, hi, loNext, hiNext;
    uint32_t box;
  };
  // Running mean and variance of the centres along one axis (Welford's, stable for far-off
  // coordinates).
  struct Spread {
    double count = 0, mean = 0, squares = 0;
    void add(double x) {
      count += 1;
      const double delta = x - mean;
      mean += delta / count;
      squares += delta * (x - mean);
    }
    double variance() const { return count > 0 ? squares / count : 0; }
  };

  std::vector<Box> boxes_;
  std::vector<Key> keys_;
  Spread spread_[3];
};

}  // namespace engine::physics
