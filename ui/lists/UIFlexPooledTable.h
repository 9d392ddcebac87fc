#pragma once
// A recycling list whose rows may each have a size of their own: a pool of UIGridItem rows
// (the rows that fit the view plus ten) spawned through vintor::ScenePool under the table's
// own object, bound to row indices 0 .. maxRows (inclusive), and moved one at a time from the
// end that left the view to the other end while the list is dragged or coasts.
//
// Guarantees:
// - The children of the table's object are its rows, in row order; each new row goes one
//   Offset beyond the last by the two rows' pivot-weighted sizes (RecyclingList.h).
// - Populate(maxRows, section, start, reposition, rowWidth, dir) loads rows from start (below
//   0: 0) up to maxRows; loading only adds rows, Recycle first for a reload.
// - A recycling step moves at most one row and never past either end of the rows: nothing
//   moves towards the start from row 0, nor towards the end from maxRows.
// - A row whose kind is not Row is given back and a fresh one spawned in its place.
// - GetTemplateForCell may pick a row's template; none (or no answer) means RowTemplate.
// - OnRowUpdate(row, item) runs once the row is placed; OnRowRemoved and OnRowAdded are kept
//   for classes that extend the table, which raises neither.
// Set ScrollView, GridItemsParent (the table's own object) and RowTemplate before the table
// is first enabled. Main thread only.
//
//   table->OnRowUpdate.add([&](int row, UIGridItem& item) { item.SetRowLabel(messages[row].text); });
//   table->Populate(int(messages.size()) - 1, 0, 0, true, 0, engine::ui::Pivot::TopLeft);
#include <functional>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Widget.h"
#include "ui/lists/RecyclingList.h"
#include "ui/lists/UIGridItem.h"

namespace quenbrook::lists {

class UIFlexPooledTable : public RecyclingList {
 public:
  using Row = engine::Handle<UIGridItem>;

  engine::Handle<engine::GameObject> RowTemplate;
  engine::Event<int, UIGridItem&> OnRowUpdate, OnRowClicked;
  engine::Event<int> OnRowRemoved, OnRowAdded;
  std::function<engine::Handle<engine::GameObject>(int rowIndex)> GetTemplateForCell;
  int maxRows = 0;
  int _maxRowWidth = 0;
  engine::ui::Pivot _scrollDir = engine::ui::Pivot::TopLeft;

  void Populate(int maxNumItems, int sectionIndex, int rowIndex, bool repositionNow, int rowWidth,
                engine::ui::Pivot scrollDir);
  // Every row back to the pool.
  void Recycle();
  // The scroll view's own reset of its scroll position.
  void Reposition();
  void ResetPosition(engine::ui::Pivot dir);
  // For table classes: ResetPosition after 0.2 s.
  engine::Routine ScrollTable(engine::ui::Pivot dir);
  void HandleMovement(bool isPositiveMovement) override;
  // Binds the row to rowIndex (a fresh row when its kind is not `cellType`); none, and nothing
  // changed, for a missing row or an index outside 0 .. maxRows.
  Row UpdateRow(const Row& row, int rowIndex, QBTableCellType cellType = QBTableCellType::Row);

  bool IsDragging() const { return ScrollView && ScrollView->isDragging(); }
  int NumPoolableRows();
  int NumVisibleRows();
  // By the corners of the last placement or recycling step; none when no row qualifies.
  Row FirstVisibleObject() const;
  Row LastVisibleObject() const;

 private:
  void LoadRows(int rowIndex, bool repositionNow);
  Row GetSpawnedItem(const engine::Handle<engine::GameObject>& rowTemplate, int rowIndex);
  engine::Vector3 GetPositionForNewItem(const UIGridItem& row);
  // The table's rows in sibling order (children without a row come out as none).
  std::vector<Row> rows() const;
  const UIGridItem* templateRow() const;

  int _numPoolableRows = 0, _numVisibleRows = 0;
};

}  // namespace quenbrook::lists
