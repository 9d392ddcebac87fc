#pragma once
// The bare work of a uniform grid, the baseline the broad phases are set beside: the boxes
// counted into square cells of `cell` (at least the largest box) over `width` by `length` from
// the origin, by their lower corner, and each box tested against the later ones in its cell and
// the eight around it. Answers how many pairs overlap.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Bounds.h"

namespace engine {

inline int bareGridOverlaps(const std::vector<Bounds>& bounds, float cell, float width, float length,
                            std::vector<int>& cellStart, std::vector<int>& inCell) {
  const int columns = int(std::ceil(width / cell)) + 2, rows = int(std::ceil(length / cell)) + 2;
  auto cellOf = [&](const Bounds& b) {
    const int x = std::clamp(int(std::floor(b.min().x / cell)) + 1, 0, columns - 1);
    const int y = std::clamp(int(std::floor(b.min().y / cell)) + 1, 0, rows - 1);
    return y * columns + x;
  };
  cellStart.assign(size_t(columns * rows + 1), 0);
  for (const Bounds& b : bounds) ++cellStart[size_t(cellOf(b)) + 1];
  for (size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
  inCell.resize(bounds.size());
  std::vector<int> fill(cellStart.begin(), cellStart.end() - 1);
  for (size_t i = 0; i < bounds.size(); ++i) inCell[size_t(fill[size_t(cellOf(bounds[i]))]++)] = int(i);
  int touching = 0;
  for (size_t i = 0; i < bounds.size(); ++i) {
    const int home = cellOf(bounds[i]);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int at = home + dy * columns + dx;
        if (at < 0 || at >= columns * rows) continue;
        for (int k = cellStart[size_t(at)]; k < cellStart[size_t(at) + 1]; ++k) {
          const int j = inCell[size_t(k)];
          if (j > int(i)) touching += bounds[i].intersects(bounds[size_t(j)]);
        }
      }
  }
  return touching;
}

}  // namespace engine
