/*
 * Lets a few cells serve many rows by moving one from the end that left the view to the other end.
 * HandleMovement picks the cell by sibling order, UpdateRow binds and fills it, and the layout
 * then places it. Filling comes before placing because the layout reads the cell's size.
 */
#include "ui/lists/QBFlexibleGridController.h"

#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/QBDebug.h"

namespace quenbrook::lists {

void QBFlexibleGridController::RepositionChildren(int rowIndex, bool isAddingToStart) {
  if (m_gridLayout) m_gridLayout->ReloadLayout(rowIndex, isAddingToStart);
}

QBLayoutCell* QBFlexibleGridController::UpdateRow(QBLayoutCell* cell, int rowIndex) {
  if (!cell || rowIndex < 0 || rowIndex > maxRows) return nullptr;
  cell->RowIndex = rowIndex;
  cell->gameObject().setActive(true);
  // Raised once the index is set and the cell is active, so listeners see it in its new state.
  OnRowUpdate.raise(rowIndex, *cell);
  return cell;
}

bool QBFlexibleGridController::visible(const QBLayoutCell& cell) const {
  const engine::ui::Panel* p = panel();
  // A cell without a widget counts as out of view, as does any cell when there is no panel.
  return p && cell.Widget && p->isVisible(*cell.Widget);
}

void QBFlexibleGridController::HandleMovement(bool isPositiveMovement) {
  if (!vertical()) {
    if (!horizontalLogged_)
      vintor::QBDebug::LogWarning("QBFlexibleGridController " + gameObject().name() +
                         ": the layout scrolls vertically only; a horizontal controller recycles nothing");
    horizontalLogged_ = true;
    return;
  }
  if (!m_gridLayout) return;
  engine::Transform& cells = m_gridLayout->transform();
  const int count = cells.childCount();
  if (count == 0) return;
  QBLayoutCell* first = cells.child(0)->gameObject().getComponent<QBLayoutCell>().get();
  QBLayoutCell* last = cells.child(count - 1)->gameObject().getComponent<QBLayoutCell>().get();
  if (!first || !last) return;

  if (isPositiveMovement && !visible(*last)) {
    // With row 5 first, the last cell becomes row 4; with row 0 first, the result is -1 and
    // nothing moves.
    const int row = first->RowIndex - 1;
    if (row < 0 || !UpdateRow(last, row)) return;
    last->gameObject().setName("cell" + std::to_string(row));
    // The sibling move must precede the layout call, which finds the cell by sibling index, here
    // 0.
    last->transform().setAsFirstSibling();
    RepositionChildren(0, true);
  } else if (!isPositiveMovement && !visible(*first)) {
    const int row = last->RowIndex;
    if (row < 0 || row >= maxRows || first->RowIndex >= maxRows || !UpdateRow(first, row + 1)) return;
    first->gameObject().setName("cell" + std::to_string(row + 1));
    first->transform().setAsLastSibling();
    // Reordering leaves the child count as it was, so the moved cell is now at count - 1.
    RepositionChildren(count - 1, false);
  }
}

}  // namespace quenbrook::lists
