/*
 * Works out positions for cells of mixed sizes from the cells before them in sibling order.
 * RePositionChildren runs place over all children, while ReloadLayout chooses between that and a
 * single cell. Since place reads the positions and bounds of earlier siblings, those must be
 * placed first. Start sets the line width and left edge that all placements use.
 */
#include "ui/lists/QBFlexibleGridLayout.h"

#include "engine/Application.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"

namespace quenbrook::lists {

using engine::Vector2;
using engine::Vector3;

void QBFlexibleGridLayout::Start() {
  const engine::ui::Root* root = engine::ui::Root::of(gameObject());
  MaxWidth = root ? root->width() : float(engine::Application::screenWidth());
  // The line is centred on x 0: a width of 720 runs from -360 to 360.
  startXPos = -MaxWidth / 2;
  startYPos = 0;
}

void QBFlexibleGridLayout::Update() {
  if (!repositionNow) return;
  RePositionChildren(0);
  repositionNow = false;
}

QBLayoutCell* QBFlexibleGridLayout::cellAt(int index) const {
  engine::Transform* t = m_CachedTransform ? m_CachedTransform->child(index) : nullptr;
  // Null also for a child without a QBLayoutCell; place skips such children.
  return t ? t->gameObject().getComponent<QBLayoutCell>().get() : nullptr;
}

void QBFlexibleGridLayout::RePositionChildren(float actualYPos) {
  if (!m_CachedTransform) return;
  for (int i = 0; i < m_CachedTransform->childCount(); ++i) place(i, actualYPos);
}

void QBFlexibleGridLayout::ReloadLayout(int newIndex, bool isAddingToStart) {
  QBLayoutCell* cell = cellAt(newIndex);
  if (!cell) return;
  if (isAddingToStart) {
    // The moved cell goes a line above the one that was first.
    const QBLayoutCell* next = cellAt(newIndex + 1);
    const float y = (next ? next : cell)->transform().localPosition().y;
    // The height is added because y grows upward: with the next cell at y 40, a height of 100 and
    // a PivotOffset().y of 1, the first line starts at 140.
    RePositionChildren(y + cell->Height() * cell->PivotOffset().y);
    return;
  }
  if (newIndex == 0) {
    cell->transform().setLocalPosition({startXPos + cell->Width() * cell->PivotOffset().x, startYPos, 0});
    return;
  }
  // The first cell's current y stands for the first line, which may have shifted since Start as
  // cells were added above.
  place(newIndex, cellAt(0) ? cellAt(0)->transform().localPosition().y : startYPos);
}

void QBFlexibleGridLayout::place(int index, float firstLineY) {
  QBLayoutCell* cell = cellAt(index);
  if (!cell) return;
  const float w = cell->Width(), h = cell->Height();
  const Vector2 pivot = cell->PivotOffset();
  const QBLayoutCell* previous = index > 0 ? cellAt(index - 1) : nullptr;

  float x = startXPos + w * pivot.x;
  if (previous) {
    const Vector3 p = previous->transform().localPosition();
    const float right = p.x + previous->Width() * previous->PivotOffset().x;  // the previous cell's far edge
    // With a line of 720 from -360, a gap of 8, cells 300 wide and a PivotOffset().x of 0.5, the
    // first is at -210 and ends at -60. That leaves 412, so the second fits at 98 and ends at 248.
    // Then 104 is left, so the third keeps the line-start x of -210.
    if (w <= MaxWidth - (m_Padding.x + (right - startXPos))) x = right + m_Padding.x + w * pivot.x;
  }
  if (index == 0 || !previous) {
    cell->transform().setLocalPosition({x, firstLineY, 0});
    return;
  }

  // Under the nearest earlier cell that spans the point one unit right of the left edge (so a
  // cell that only touches it, with no gap, does not count).
  const auto bounds = [this](const QBLayoutCell& c) { return engine::ui::calculateBounds(*m_CachedTransform, c.transform()); };
  float y = 0;
  int under = -1;
  // Searching backward finds the nearest cell. The probe borrows each candidate's own y and z, so
  // only the horizontal span decides.
  for (int k = index - 1; k >= 0 && under < 0; --k) {
    const QBLayoutCell* other = cellAt(k);
    if (!other) continue;
    const Vector3 at = other->transform().localPosition();
    if (bounds(*other).contains({x - w * pivot.x + 1, at.y, at.z})) under = k;
  }
  if (under < 0) {
    const QBLayoutCell* first = cellAt(0);
    y = first ? first->transform().localPosition().y : firstLineY;
  } else {
    const QBLayoutCell* k = cellAt(under);
    // A cell at y 0, 120 high, with a PivotOffset().y of 1 and a gap of 8 puts this one at -128.
    y = k->transform().localPosition().y - (m_Padding.y + k->PivotOffset().y * k->Height());
    cell->transform().setLocalPosition({x, y, 0});
    // A taller cell of the line above that the top-right point would overlap pushes it down.
    for (int j = under; j < index; ++j) {
      const QBLayoutCell* other = cellAt(j);
      if (!other) continue;
      const Vector3 at = other->transform().localPosition();
      if (bounds(*other).contains({x + w * pivot.x, y + h * pivot.y, at.z})) {
        y = at.y - (m_Padding.y + other->PivotOffset().y * other->Height());
        // The first overlap settles it; the new y is not tested against the remaining cells.
        break;
      }
    }
  }
  cell->transform().setLocalPosition({x, y, 0});
}

}  // namespace quenbrook::lists
