/*
 * Children are listed in layout order, given a column and row, and placed after the block's size
 * is known, since the pivot shift depends on it.
 */
#include "engine/ui/Grid.h"

#include <algorithm>

namespace engine::ui {

std::vector<Transform*> layoutChildren(const Transform& parent, bool hideInactive, bool byName) {
  std::vector<Transform*> list;
  for (Transform* child : parent.children())
    if (!hideInactive || child->gameObject().activeSelf()) list.push_back(child);
  if (byName)
    std::stable_sort(list.begin(), list.end(),
                     [](Transform* a, Transform* b) { return a->gameObject().name() < b->gameObject().name(); });
  return list;
}

std::vector<Transform*> Grid::childList() const {
  return layoutChildren(transform(), hideInactive, sorting == Sorting::Alphabetic);
}

void Grid::Update() {
  if (!repositionNow) return;
  repositionNow = false;
  reposition();
}

void Grid::reposition() {
  if (!(cellWidth > 0) || !(cellHeight > 0)) return;
  const std::vector<Transform*> list = childList();
  if (list.empty()) return;
  const int n = int(list.size());
  const int line = maxPerLine > 0 ? maxPerLine : n;
  auto cell = [&](int i) {
    return arrangement == Arrangement::Horizontal ? std::pair{i % line, i / line} : std::pair{i / line, i % line};
  };
  int columns = 0, rows = 0;
  for (int i = 0; i < n; ++i) {
    auto [c, r] = cell(i);
    columns = std::max(columns, c + 1);
    rows = std::max(rows, r + 1);
  }
  const Vector2 p = pivotOffsetOf(pivot);
  // The shift spans cell origins, hence columns - 1 and rows - 1. Five children, three per row,
  // make 3 columns and 2 rows; with 200 x 200 cells and p at (0.5, 0.5) the shift is (-200, 100),
  // so the fifth child, in column 1 and row 1, lands at (0, -100).
  const float shiftX = -p.x * float(columns - 1) * cellWidth, shiftY = (1 - p.y) * float(rows - 1) * cellHeight;
  for (int i = 0; i < n; ++i) {
    auto [c, r] = cell(i);
    const float z = list[size_t(i)]->localPosition().z;
    list[size_t(i)]->setLocalPosition({float(c) * cellWidth + shiftX, -float(r) * cellHeight + shiftY, z});
  }
}

}  // namespace engine::ui
