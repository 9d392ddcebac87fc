#pragma once
// Recycles the cells of a flexible grid layout (QBFlexibleGridLayout.h) in its scroll view:
// while the view is dragged, a cell that has left the view at one end is re-bound to the next
// row index at the other end, filled through OnRowUpdate and placed by the layout. The cells
// are the layout's own children; the controller makes none.
//
// Guarantees:
// - The movement check (RecyclingList.h) runs only while the view is dragged: the layout
//   follows drags, not coasting.
// - At most one cell moves per check, never before row 0 nor past maxRows; a cell moved to
//   the start re-lays out everything, one moved to the end is placed alone.
// - The layout always wraps at the screen width and scrolls vertically, so only a vertical
//   controller recycles; a horizontal one logs that and moves nothing.
// Set ScrollView and m_gridLayout in the scene. Main thread only.
//
//   controller->OnRowUpdate.add([&](int row, QBLayoutCell& cell) { fill(cell, posts[row]); });
#include "engine/Event.h"
#include "ui/lists/QBFlexibleGridLayout.h"
#include "ui/lists/QBLayoutCell.h"
#include "ui/lists/RecyclingList.h"

namespace quenbrook::lists {

class QBFlexibleGridController : public RecyclingList {
 public:
  engine::Event<int, QBLayoutCell&> OnRowUpdate;
  engine::Handle<QBFlexibleGridLayout> m_gridLayout;
  int maxRows = 0;

  // Forwards to the layout's ReloadLayout.
  void RepositionChildren(int rowIndex, bool isAddingToStart);
  // None for a missing cell or an index outside 0 .. maxRows; else the cell, bound and active.
  QBLayoutCell* UpdateRow(QBLayoutCell* cell, int rowIndex);
  void HandleMovement(bool isPositiveMovement) override;
  bool IsDragging() const { return ScrollView && ScrollView->isDragging(); }

 protected:
  // No coasting check: the base's momentum subscription is left out on purpose.
  void OnEnable() override {}
  void OnDisable() override {}

 private:
  bool visible(const QBLayoutCell& cell) const;
  bool horizontalLogged_ = false;
};

}  // namespace quenbrook::lists
