// The broad phase: on every layout it answers exactly the pairs that testing every pair of
// boxes finds, each once, however the boxes lie against each other and along which axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "engine/physics/Sweep.h"

namespace engine::physics {
namespace {

struct Box {
  Vector3 lo, hi;
};
using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

Pairs allPairs(const std::vector<Box>& boxes, int axes) {
  Pairs out;
  for (uint32_t i = 0; i < boxes.size(); ++i)
    for (uint32_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      bool meet = a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y;
      if (axes == 3) meet = meet && a.lo.z <= b.hi.z && b.lo.z <= a.hi.z;
      if (meet) out.emplace_back(i, j);
    }
  return out;
}

Pairs swept(const std::vector<Box>& boxes, int axes) {
  Sweep sweep;
  for (const Box& b : boxes) sweep.add(b.lo, b.hi);
  Pairs out;
  sweep.pairs(axes, [&](uint32_t i, uint32_t j) { out.emplace_back(std::min(i, j), std::max(i, j)); });
  std::sort(out.begin(), out.end());  // a pair answered twice stays twice
  return out;
}

// A unit cube at (x, y, z), `size` across.
Box cube(float x, float y, float z, float size = 1) { return {{x, y, z}, {x + size, y + size, z + size}}; }

std::vector<Box> grid(int columns, int rows, float step, float size) {
  std::vector<Box> boxes;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) boxes.push_back(cube(float(c) * step, float(r) * step, 0, size));
  return boxes;
}

std::vector<Box> crowd(int count, Vector3 room, float largest, uint32_t seed) {
  Random::seed(int(seed));
  std::vector<Box> boxes;
  for (int i = 0; i < count; ++i) {
    const Vector3 lo{Random::range(0.0f, room.x), Random::range(0.0f, room.y), Random::range(0.0f, room.z)};
    const Vector3 size{Random::range(0.1f, largest), Random::range(0.1f, largest), Random::range(0.1f, largest)};
    boxes.push_back({lo, lo + size});
  }
  return boxes;
}

TEST(SweepTest, FindsExactlyThePairsThatTestingEveryPairFinds) {
  struct Layout {
    std::string name;
    std::function<std::vector<Box>()> boxes;
    size_t pairsAtLeast;  // so that no layout passes by meeting nothing
  };
  const std::vector<Layout> layouts = {
      // Cells that only share their edges and corners: each meets its eight neighbours.
      {"cells sharing edges", [] { return grid(6, 5, 1, 1); }, 89},
      // A hair apart: nothing meets.
      {"cells a hair apart", [] { return grid(6, 5, 1.001f, 1); }, 0},
      // One large box spanning every cell, beside the cells; and one sorted first, one last.
      {"a large box over the cells",
       [] {
         std::vector<Box> boxes = grid(8, 8, 2, 1);
         boxes.insert(boxes.begin() + 20, cube(-1, -1, -1, 20));
         return boxes;
       },
       64},
      {"a long box under a line of small ones",
       [] {
         std::vector<Box> boxes{{{0, 0, 0}, {100, 1, 1}}};
         for (int i = 0; i < 50; ++i) boxes.push_back(cube(float(i) * 2, 1, 0));
         return boxes;
       },
       50},
      // Strung along one axis at a time, so each is swept along another.
      {"a line along x", [] { return crowd(200, {400, 1, 1}, 3, 1); }, 20},
      {"a line along y", [] { return crowd(200, {1, 400, 1}, 3, 2); }, 20},
      {"a line along z: it decides alone", [] { return crowd(200, {1, 1, 400}, 3, 3); }, 20},
      {"a dense room", [] { return crowd(300, {20, 20, 20}, 4, 4); }, 300},
      // Every box in one place: no axis spreads.
      {"all in one place", [] { return std::vector<Box>(12, cube(5, 5, 5)); }, 66},
      {"far from the origin",
       [] {
         std::vector<Box> boxes = grid(5, 5, 1, 1.5f);
         for (Box& b : boxes) b = {b.lo + Vector3{1e4f, -1e4f, 1e4f}, b.hi + Vector3{1e4f, -1e4f, 1e4f}};
         return boxes;
       },
       30},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const std::vector<Box> boxes = layout.boxes();
    const Pairs expected = allPairs(boxes, 3);
    EXPECT_GE(expected.size(), layout.pairsAtLeast);
    EXPECT_EQ(swept(boxes, 3), expected);
  }
}

TEST(SweepTest, TwoAxesIgnoreZ) {
  // Boxes far apart in z only: in two axes they meet as if flat.
  std::vector<Box> boxes = grid(4, 4, 1, 1);
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i].lo.z = boxes[i].hi.z = float(i) * 10;
  EXPECT_EQ(swept(boxes, 2), allPairs(boxes, 2));
  EXPECT_EQ(allPairs(boxes, 2).size(), 42u);
  EXPECT_TRUE(swept(boxes, 3).empty());
}

TEST(SweepTest, ClearedItStartsAgainFromNothing) {
  Sweep sweep;
  sweep.add({0, 0, 0}, {1, 1, 1});
  sweep.add({0, 0, 0}, {1, 1, 1});
  sweep.clear();
  sweep.add({0, 0, 0}, {1, 1, 1});
  sweep.add({5, 0, 0}, {6, 1, 1});
  int met = 0;
  sweep.pairs(3, [&](uint32_t, uint32_t) { ++met; });
  EXPECT_EQ(met, 0);
  EXPECT_EQ(sweep.size(), 2u);
}

}  // namespace
}  // namespace engine::physics
