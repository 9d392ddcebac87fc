/*
 * Shows a long list through a small set of row objects. Populate spawns enough rows to cover the
 * view plus a reserve; after that each movement step may take the row at one end, bind it to the
 * next index and place it at the other end. The order of the parent's children is the shared
 * state: rows() reads it, and its first and last entries are taken as the lowest and highest
 * index. Data reaches a row through OnRowUpdate, both when it is spawned and when it is rebound.
 */
#include "ui/lists/UIFlexPooledTable.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/Transform.h"
#include "framework/ScenePool.h"
#include "ui/lists/ScrollViewExtensions.h"
#include "framework/QBDebug.h"

namespace quenbrook::lists {

using engine::Vector3;

// --- loading ---

void UIFlexPooledTable::Populate(int maxNumItems, int, int rowIndex, bool repositionNow, int rowWidth,
                                 engine::ui::Pivot scrollDir) {
  engine::assertMainThread("UIFlexPooledTable::Populate");
  // Stored before LoadRows, because spawning reads the width and the loop reads maxRows.
  maxRows = maxNumItems;
  _maxRowWidth = rowWidth;
  _scrollDir = scrollDir;
  LoadRows(rowIndex, repositionNow);
}

void UIFlexPooledTable::LoadRows(int rowIndex, bool repositionNow) {
  int next = std::max(rowIndex, 0);
  const int pool = NumPoolableRows();
  // Row indices run up to and including maxRows, as in UpdateRow. With a pool of 18 and maxRows at
  // 100, a start at 0 loads rows 0 to 17.
  for (int i = 0; i < pool && next <= maxRows; ++i, ++next) {
    Row row = GetSpawnedItem(RowTemplate, next);
    if (!row) break;  // no template to spawn from (logged)
    row->gameObject().setActive(true);
  }
  // Done after the spawning, so the view is positioned with the rows already in place.
  if (repositionNow) ResetPosition(_scrollDir);
}

const UIGridItem* UIFlexPooledTable::templateRow() const {
  return RowTemplate ? RowTemplate->getComponent<UIGridItem>().get() : nullptr;
}

UIFlexPooledTable::Row UIFlexPooledTable::GetSpawnedItem(const engine::Handle<engine::GameObject>& rowTemplate,
                                                        int rowIndex) {
  engine::Handle<engine::GameObject> chosen = rowTemplate;
  // The callback may choose a template per index; an empty answer keeps the one passed in.
  if (GetTemplateForCell)
    if (engine::Handle<engine::GameObject> picked = GetTemplateForCell(rowIndex)) chosen = picked;
  if (!chosen || !chosen->getComponent<UIGridItem>()) {
    vintor::QBDebug::LogError("UIFlexPooledTable " + gameObject().name() + ": no row template with a UIGridItem");
    return {};
  }
  engine::Transform* parent = GridItemsParent ? &GridItemsParent->transform() : &transform();
  engine::Handle<engine::GameObject> object = vintor::ScenePool::Spawn(chosen, parent);
  object->transform().setLocalScale({1, 1, 1});
  object->setActive(true);
  Row row = object->getComponent<UIGridItem>();

  if (vertical()) {
    // A width below 1 means fit to the view: a clip width of 640 less the default reduction of 60
    // gives 580.
    row->SetWidth(_maxRowWidth >= 1 ? _maxRowWidth : int(viewSize(true)) - WidthReduction);
  } else {
    const UIGridItem* t = templateRow();
    row->SetHeight(ScaleToScrollViewHeight ? int(viewSize(false)) - HeightReduction : t ? t->Height() : row->Height());
  }
  object->setName("Row: " + std::to_string(rowIndex));
  row->RowIndex = rowIndex;
  row->SectionIndex = 0;
  row->FlexibleGrid = engine::handleOf(*this);
  // Must follow the sizing above, because the distance to the row before depends on the new row's
  // height or width.
  row->transform().setLocalPosition(GetPositionForNewItem(*row));
  // Raised once the row has its size, index and place, so handlers can read them.
  if (rowIndex >= 0) OnRowUpdate.raise(rowIndex, *row);
  return row;
}

Vector3 UIFlexPooledTable::GetPositionForNewItem(const UIGridItem& row) {
  RecordCorners();
  const UIGridItem* last = nullptr;
  // The new row is already a child of the same parent, so it is skipped; otherwise it would be
  // placed after itself.
  for (const Row& other : rows())
    if (other && other.get() != &row) last = other.get();
  // With an Offset.y of 10, heights of 100 and pivot offsets of 0.5, the spacing is 10 + 50 + 50 =
  // 110, so a row after one at y = -50 goes to -160.
  return last ? positionAfter(*last, row) : firstPosition();
}

std::vector<UIFlexPooledTable::Row> UIFlexPooledTable::rows() const {
  const engine::Transform& parent = GridItemsParent ? GridItemsParent->transform() : transform();
  std::vector<Row> found;
  // A child without a UIGridItem leaves an empty handle in the list, so callers test each entry
  // before use.
  for (engine::Transform* child : parent.children()) found.push_back(child->gameObject().getComponent<UIGridItem>());
  return found;
}

void UIFlexPooledTable::Recycle() {
  // Iterates over the list rows() built, so pooling may change the parent's children without
  // upsetting the loop.
  for (const Row& row : rows())
    if (row) row->Pool();
}

// --- scrolling ---

void UIFlexPooledTable::Reposition() {
  if (ScrollView) ScrollView->resetPosition();
}

void UIFlexPooledTable::ResetPosition(engine::ui::Pivot dir) {
  ScrollViewExtensions::ResetPositionForPivot(ScrollView.get(), dir);
}

engine::Routine UIFlexPooledTable::ScrollTable(engine::ui::Pivot dir) {
  // The position is reset only after this wait; dir is a by-value parameter, so it is still valid
  // when the routine resumes.
  co_await engine::waitSeconds(0.2);
  ResetPosition(dir);
}

void UIFlexPooledTable::HandleMovement(bool isPositiveMovement) {
  RecordCorners();
  const std::vector<Row> list = rows();
  // Moves at most one row per call. Both ends must be real rows, since their indices and positions
  // decide what happens.
  if (list.empty() || !list.front() || !list.back()) return;
  const Row first = list.front(), last = list.back();
  const Vector3 f = first->transform().localPosition(), l = last->transform().localPosition();

  // Earlier rows come into view when a vertical table moves positively (its content down) or
  // a horizontal one negatively (its content right): the last row then goes to the start.
  const bool towardsStart = vertical() ? isPositiveMovement : !isPositiveMovement;
  if (towardsStart) {
    // The row must be a full row height past the edge: with the bottom corner at -300 and a height
    // of 100, it moves at y = -400 or lower.
    const bool out = vertical() ? l.y <= BottomLeftCorner.y - float(last->Height())
                                : l.x > TopRightCorner.x + float(last->Width());
    // Row 0 is the start, so nothing can be put before it.
    if (!out || first->RowIndex <= 0) return;
    // Bound before it is placed, because an OnRowUpdate handler may resize the row and the spacing
    // uses the size it then has.
    const Row moved = UpdateRow(last, first->RowIndex - 1);
    if (!moved) return;
    const Vector3 at = moved->transform().localPosition();
    moved->transform().setLocalPosition(vertical() ? Vector3{at.x, f.y + spacing(*first, *moved), f.z}
                                                   : Vector3{f.x - (Offset.x + float(moved->Width())), at.y, f.z});
    moved->gameObject().setActive(true);
    // Keeps the children in index order; the next step would otherwise take the wrong rows as
    // first and last.
    moved->transform().setAsFirstSibling();
    return;
  }
  const bool out = vertical() ? f.y > TopRightCorner.y + float(first->Height())
                              : f.x <= BottomLeftCorner.x - float(first->Width());
  // Stops once the highest index, maxRows, is already shown.
  if (!out || last->RowIndex < 0 || last->RowIndex >= maxRows || first->RowIndex >= maxRows) return;
  const Row moved = UpdateRow(first, last->RowIndex + 1);
  if (!moved) return;
  const Vector3 at = moved->transform().localPosition();
  moved->transform().setLocalPosition(vertical() ? Vector3{at.x, l.y - spacing(*last, *moved), l.z}
                                                 : Vector3{l.x + Offset.x + float(moved->Width()), at.y, l.z});
  moved->gameObject().setActive(true);
  // The counterpart of setAsFirstSibling above: the row now has the highest index and must be the
  // last child.
  moved->transform().setAsLastSibling();
}

// Binds a row to another index and returns the row that now shows it, which may be a different
// object, so callers must go on with the result. An index outside 0 to maxRows returns an empty
// handle and leaves the row untouched.
UIFlexPooledTable::Row UIFlexPooledTable::UpdateRow(const Row& row, int rowIndex, QBTableCellType cellType) {
  if (!row || rowIndex < 0 || rowIndex > maxRows) return {};
  if (row->CellType() != cellType) {
    // A row of another kind cannot show this one: a fresh row, bound as it is spawned.
    row->Pool();
    // The spawn places the new row after the last child; HandleMovement then sets its final
    // position.
    return GetSpawnedItem(RowTemplate, rowIndex);
  }
  row->RowIndex = rowIndex;
  row->gameObject().setActive(true);
  OnRowUpdate.raise(rowIndex, *row);
  return row;
}

// --- counts and visibility ---

int UIFlexPooledTable::NumVisibleRows() {
  if (_numVisibleRows == 0)
    if (const UIGridItem* t = templateRow()) {
      const int size = vertical() ? t->Height() : t->Width();
      // A view 850 high with rows of 100 gives 8, since the division drops the remainder. The
      // value 0 doubles as not yet known, so a zero result is worked out again at the next call.
      _numVisibleRows = size > 0 ? int(viewSize(!vertical())) / size : 0;
    }
  return _numVisibleRows;
}

int UIFlexPooledTable::NumPoolableRows() {
  // The reserve of 10 gives recycling rows beyond the edges: 8 visible rows make a pool of 18. The
  // sum is kept from the first call on.
  if (_numPoolableRows == 0) _numPoolableRows = NumVisibleRows() + 10;
  return _numPoolableRows;
}

// Compares with the corners as last recorded and does not record them itself; the result is empty
// when no row matches. The same holds for LastVisibleObject.
UIFlexPooledTable::Row UIFlexPooledTable::FirstVisibleObject() const {
  for (const Row& row : rows()) {
    if (!row) continue;
    const bool active = row->gameObject().activeSelf();
    const Vector3 at = row->transform().localPosition();
    if (vertical() ? (!active || at.y < TopRightCorner.y) : (active && at.x < BottomLeftCorner.x)) return row;
  }
  return {};
}

UIFlexPooledTable::Row UIFlexPooledTable::LastVisibleObject() const {
  for (const Row& row : rows()) {
    if (!row) continue;
    const bool active = row->gameObject().activeSelf();
    const Vector3 at = row->transform().localPosition();
    if (vertical() ? (!active || at.y <= BottomLeftCorner.y) : (active && at.x > TopRightCorner.x)) return row;
  }
  return {};
}

}  // namespace quenbrook::lists
