/*
 * Places a transform's children in rows and columns sized from their measured boxes. All children
 * are measured before any is placed, because a column's width can depend on a later row.
 */
#include "engine/ui/Table.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Grid.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

void Table::Update() {
  if (!repositionNow) return;
  // Cleared first, so a request made during the layout waits for the next Update.
  repositionNow = false;
  reposition();
}

void Table::reposition() {
  const std::vector<Transform*> list = layoutChildren(transform(), hideInactive, sorting == Sorting::Alphabetic);
  if (list.empty()) return;
  const int n = int(list.size());
  const int perRow = columns > 0 ? columns : n;
  // Rounds up: 7 children at 3 per row make 3 rows.
  const int rows = (n + perRow - 1) / perRow;
  std::vector<Bounds> boxes;
  std::vector<float> widths(size_t(perRow), 0), heights(size_t(rows), 0);
  for (int i = 0; i < n; ++i) {
    boxes.push_back(calculateBounds(*list[size_t(i)], *list[size_t(i)]));
    widths[size_t(i % perRow)] = std::max(widths[size_t(i % perRow)], boxes.back().size().x);
    heights[size_t(i / perRow)] = std::max(heights[size_t(i / perRow)], boxes.back().size().y);
  }
  float rowEdge = 0;  // the current row's top (Down) or bottom (Up) edge
  for (int r = 0; r < rows; ++r) {
    float columnEdge = 0;
    for (int c = 0; c < perRow && r * perRow + c < n; ++c) {
      const size_t i = size_t(r * perRow + c);
      const Bounds& b = boxes[i];
      // Taking off the box's minimum allows for where the pivot sits: with edge 0, padding 4 and
      // minimum -20, x is 24 and the box starts at 4.
      const float x = columnEdge + padding.x - b.min().x;
      const float y = direction == Direction::Down ? rowEdge - padding.y - b.max().y : rowEdge + padding.y - b.min().y;
      list[i]->setLocalPosition({x, y, list[i]->localPosition().z});
      columnEdge += widths[size_t(c)] + 2 * padding.x;
    }
    const float height = heights[size_t(r)] + 2 * padding.y;
    rowEdge += direction == Direction::Down ? -height : height;
  }
}

}  // namespace engine::ui
