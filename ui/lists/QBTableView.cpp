/*
 * Turns a list of section counts into a limited run of cells and keeps that run moving with the
 * scroll. Populate gives back the old cells and walks the positions from a start, spawning,
 * placing and binding one cell after another; HandleMovement then takes a cell from one end of
 * GridItemList, lets UpdateRow bind it to the neighbouring position and puts it at the other end.
 * GridItemList must stay in display order, because new cells are placed after its last one and
 * scrolling reads its two ends. Handlers of the events may change the table, so loops that raise
 * them work on copies of the handles.
 */
#include "ui/lists/QBTableView.h"

#include <algorithm>
#include <numeric>

#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/Transform.h"
#include "framework/ScenePool.h"
#include "ui/lists/ScrollViewExtensions.h"
#include "framework/QBDebug.h"

namespace quenbrook::lists {

using engine::Vector3;

// --- filling ---

void QBTableView::Populate(Sections tableSections, int sectionIndex, int rowIndex, bool repositionNow, int rowWidth,
                           engine::ui::Pivot scrollDir) {
  engine::assertMainThread("QBTableView::Populate");
  sections = std::move(tableSections);
  SetMaxRows();
  _maxRowWidth = rowWidth;
  _scrollDir = scrollDir;
  // The old cells go before the new ones are made: GetSpawnedItem places a cell after the last one
  // in GridItemList, so only an empty list starts again at the first position.
  if (!GridItemList.empty()) Recycle();
  LoadRows(sectionIndex, rowIndex);
  if (repositionNow) ScrollViewExtensions::ResetPositionForPivot(ScrollView.get(), _scrollDir);
}

// For [2, 0, 3] this is 5 data rows plus 2 for each of 3 sections, 11. UpdateRow uses it as a
// coarse upper bound for a row index.
void QBTableView::SetMaxRows() {
  maxRows = sections ? std::accumulate(sections->begin(), sections->end(), 0) + 2 * int(sections->size()) : 0;
}

void QBTableView::LoadRows(int sectionIndex, int rowIndex) {
  // No section list, or an empty one, has no first section to start from: nothing to show.
  if (sectionCount() == 0) return;
  // With counts [3], a start at row 3 is kept, while row 4, the footer, falls back to row 0.
  const int section = sectionIndex >= 0 && sectionIndex < sectionCount() ? sectionIndex : 0;
  // A start is a header or a data row, never a footer: past the last data row means the header.
  const int row = rowIndex < 0 || rowIndex >= count(section) + 1 ? 0 : rowIndex;
  FillRowWithSpawnedItem(section, row);
}

// Appends to GridItemList without clearing it, so callers first remove the cells from the start
// position on. The loop counts passes, not cells: an empty section in the middle uses three of
// them, for its header, its skipped footer and the crossing, and yields one cell.
void QBTableView::FillRowWithSpawnedItem(int sectionIndex, int rowIndex) {
  if (sectionIndex < 0 || sectionIndex >= sectionCount()) return;
  int s = sectionIndex, r = std::max(rowIndex, 0);
  int footer = count(s) + 1;
  const int passes = NumPoolableRows();
  for (int pass = 0; pass < passes; ++pass) {
    if (r <= footer) {
      // An empty section's footer row (1) gets no cell: the pass is spent.
      const bool made = r < footer || footer > 1;
      if (made) {
        const Template& kind = r == 0 ? HeaderTemplate : (r == footer ? FooterTemplate : RowTemplate);
        if (Cell cell = GetSpawnedItem(kind, s, r)) {
          cell->gameObject().setActive(true);
          GridItemList.push_back(cell);
        }
      }
      ++r;
    } else if (s + 1 < sectionCount()) {
      ++s;
      footer = count(s) + 1;
      r = 0;
    } else if (Cell spare = GetSpawnedItem(RowTemplate, -1, -1)) {
      spare->gameObject().setActive(false);
      GridItemList.push_back(spare);
    }
  }
}

// Spawns, sizes, binds and places one cell, then raises OnRowUpdate unless it is a spare. The
// caller adds it to GridItemList. A template from GetTemplateForCell wins over the one passed in,
// and without a usable template the result is none, which the fill simply passes over.
QBTableView::Cell QBTableView::GetSpawnedItem(Template templateObject, int sectionIndex, int rowIndex) {
  if (GetTemplateForCell)
    if (Template chosen = GetTemplateForCell(sectionIndex, rowIndex)) templateObject = chosen;
  if (!templateObject || !templateObject->getComponent<QBTableCell>()) {
    vintor::QBDebug::LogError("QBTableView " + gameObject().name() + ": no cell template with a QBTableCell");
    return {};
  }
  engine::Transform* parent = GridItemsParent ? &GridItemsParent->transform() : nullptr;
  engine::Handle<engine::GameObject> object = vintor::ScenePool::Spawn(templateObject, parent);
  object->transform().setLocalScale({1, 1, 1});
  object->setActive(true);
  Cell cell = object->getComponent<QBTableCell>();

  // The size across the scroll axis is set before the cell is placed. A vertical view 640 wide
  // with a WidthReduction of 20 gives 620, unless _maxRowWidth is 1 or more.
  if (vertical())
    cell->SetWidth(_maxRowWidth >= 1 ? _maxRowWidth : int(viewSize(true)) - WidthReduction);
  else
    cell->SetHeight(ScaleToScrollViewHeight ? int(viewSize(false)) - HeightReduction
                                            : templateObject->getComponent<QBTableCell>()->Height());
  // Bound before OnRowUpdate is raised, so a handler can already read the cell's position and its
  // table.
  cell->RowIndex = rowIndex;
  cell->SectionIndex = sectionIndex;
  cell->PoolableTable = engine::handleOf(*this);
  cell->transform().setLocalPosition(GetPositionForNewItem(*cell, GridItemList.empty() ? nullptr : GridItemList.back().get()));
  if (sectionIndex >= 0 && rowIndex >= 0) OnRowUpdate.raise(sectionIndex, rowIndex, *cell);
  return cell;  // none when a handler destroyed it
}

Vector3 QBTableView::GetPositionForNewItem(const QBTableCell& cell, const QBTableCell* lastItem) {
  RecordCorners();
  return lastItem ? positionAfter(*lastItem, cell) : firstPosition();
}

// The list is emptied before the first Pool call, so code that runs while a cell is given back
// finds no half-recycled list. The clear is needed because a moved-from vector has no guaranteed
// content.
void QBTableView::Recycle() {
  const std::vector<Cell> cells = std::move(GridItemList);
  GridItemList.clear();
  for (const Cell& cell : cells)
    if (cell) cell->Pool();
}

void QBTableView::ReloadData(Sections tableSections, int sectionIndex, int rowIndex, bool repostionNow,
                             engine::ui::Pivot scrollDir) {
  int section = sectionIndex, row = rowIndex;
  if (!GridItemList.empty()) {
    const Cell visible = LastVisibleObject();
    const int n = tableSections ? int(tableSections->size()) : 0;
    if (row == -1) row = 0;
    if (sectionIndex == -1) {
      section = visible && visible->SectionIndex < n ? std::max(visible->SectionIndex, 0) : 0;
      // Tests the parameter, since row was already raised from −1 to 0 above. With 5 rows in the
      // section, a visible row 4 is kept and row 5 becomes 0. A spare cell, bound to (−1, −1),
      // leads to (0, 0).
      if (rowIndex == -1 && visible) {
        const int rows = section < n ? (*tableSections)[size_t(section)] : 0;
        row = visible->RowIndex > 0 && visible->RowIndex < rows ? visible->RowIndex : 0;
      }
    }
  }
  Populate(std::move(tableSections), section, row, repostionNow, -1, scrollDir);
}

// --- changing the data ---

void QBTableView::RemoveRow(int sectionIndex, int rowIndex) {
  if (sectionIndex < 0 || sectionIndex >= sectionCount()) return;
  const int n = count(sectionIndex);
  // Taking away a section's last data row takes away the section too, and the index steps back to
  // the section before it, or stays 0. Removing (1, 1) from [2, 1] leaves [2], and the event, the
  // recycling and the refill then run for (0, 1).
  if (n <= 1) {
    sections->erase(sections->begin() + sectionIndex);
    sectionIndex = std::max(sectionIndex - 1, 0);
  } else {
    (*sections)[size_t(sectionIndex)] = n - 1;
  }
  if (sections->empty()) sections = std::make_shared<std::vector<int>>(1, 0);
  // Handlers see the new counts but still the old cells, which are replaced only afterwards.
  OnRowRemoved.raise(sectionIndex, rowIndex);
  RecycleOnlyRequiredCell(sectionIndex, rowIndex);
  FillRowWithSpawnedItem(sectionIndex, rowIndex);
}

void QBTableView::AddRow(int sectionIndex, int rowIndex) {
  if (sectionIndex < 0) return;
  if (!sections) sections = std::make_shared<std::vector<int>>();
  // An index past the end appends one section, however large it is: AddRow(7, 1) on [3, 2] gives
  // [3, 2, 1]. The row index is only passed on to OnRowAdded.
  if (sectionIndex < sectionCount())
    ++(*sections)[size_t(sectionIndex)];
  else
    sections->push_back(1);
  ReloadData(sections, -1, -1, false, engine::ui::Pivot::Top);
  OnRowAdded.raise(sectionIndex, rowIndex);
}

void QBTableView::ReplaceContentInRowsFrom(int sectionIndex, int rowIndex) {
  OnReplaceContent.raise(sectionIndex, rowIndex);
  if (GridItemList.empty()) return;
  const auto from = find(sectionIndex, rowIndex);
  // Looked up after OnReplaceContent, whose handlers may have changed the list. When no cell is
  // bound to the position, every bound cell is updated.
  const std::vector<Cell> cells(from == GridItemList.end() ? GridItemList.begin() : from, GridItemList.end());
  for (const Cell& cell : cells)
    if (cell && cell->SectionIndex >= 0 && cell->RowIndex >= 0) OnRowUpdate.raise(cell->SectionIndex, cell->RowIndex, *cell);
}

void QBTableView::RefreshData() {
  const std::vector<Cell> cells = GridItemList;  // a handler may repopulate
  for (const Cell& cell : cells)
    if (cell && cell->SectionIndex >= 0 && cell->RowIndex >= 0) OnRowUpdate.raise(cell->SectionIndex, cell->RowIndex, *cell);
}

// Cells before the position stay, and the refill makes a full set of passes after them, so the
// list can grow past NumPoolableRows: 5 kept cells and 17 passes can give 22.
void QBTableView::ReloadOnlyRequiredCell(int sectionIndex, int rowIndex) {
  RecycleOnlyRequiredCell(sectionIndex, rowIndex);
  FillRowWithSpawnedItem(sectionIndex, rowIndex);
}

void QBTableView::RecycleOnlyRequiredCell(int sectionIndex, int rowIndex) {
  auto from = find(sectionIndex, rowIndex);
  // With no match the whole list goes, so a fill that follows begins at the first position and not
  // behind unrelated cells.
  if (from == GridItemList.end()) from = GridItemList.begin();
  const std::vector<Cell> cells(from, GridItemList.end());
  GridItemList.erase(from, GridItemList.end());
  for (const Cell& cell : cells)
    if (cell) cell->Pool();
}

// --- lookups ---

std::vector<QBTableView::Cell>::iterator QBTableView::find(int sectionIndex, int rowIndex) {
  return std::find_if(GridItemList.begin(), GridItemList.end(), [&](const Cell& cell) {
    return cell && cell->SectionIndex == sectionIndex && cell->RowIndex == rowIndex;
  });
}

// Finds only positions that have a live cell now; a row scrolled out of the pool gives none
// although it is in the data.
QBTableView::Cell QBTableView::GetTableCellFor(int sectionIndex, int rowIndex) const {
  for (const Cell& cell : GridItemList)
    if (cell && cell->SectionIndex == sectionIndex && cell->RowIndex == rowIndex) return cell;
  return {};
}

void QBTableView::SetTableViewTemplates(const Template& header, const Template& row, const Template& footer) {
  if (header) HeaderTemplate = header;
  if (row) RowTemplate = row;
  if (footer) FooterTemplate = footer;
}

// The result lies just past the view's end, not inside it. In a vertical table a spare cell also
// ends the search, as it is inactive.
QBTableView::Cell QBTableView::LastVisibleObject() const {
  for (const Cell& cell : GridItemList) {
    if (!cell) continue;
    const bool active = cell->gameObject().activeInHierarchy();
    const Vector3 at = cell->transform().localPosition();
    if (vertical() ? (!active || at.y <= BottomLeftCorner.y) : (active && at.x > TopRightCorner.x)) return cell;
  }
  return {};
}

// Computed once and kept while it is above 0, so later changes to the view or the template do not
// alter it. A view 600 high with rows of 80 gives 7, and NumPoolableRows then gives 17.
int QBTableView::NumVisibleRows() {
  if (_numVisibleRows == 0 && RowTemplate)
    if (const engine::Handle<QBTableCell> row = RowTemplate->getComponent<QBTableCell>()) {
      // A template of size 0 along the axis shows no whole row.
      const int size = vertical() ? row->Height() : row->Width();
      if (size > 0) _numVisibleRows = int(viewSize(!vertical())) / size;
    }
  return _numVisibleRows;
}

int QBTableView::NumPoolableRows() {
  if (_numPoolableRows == 0) _numPoolableRows = NumVisibleRows() + 10;
  return _numPoolableRows;
}

// --- scrolling ---

void QBTableView::ResetPosition(engine::ui::Pivot dir) { ScrollViewExtensions::ResetPositionForPivot(ScrollView.get(), dir); }

engine::Routine QBTableView::ScrollTable(engine::ui::Pivot dir) {
  co_await engine::waitSeconds(0.2);
  ResetPosition(dir);
}

void QBTableView::Reposition() {
  if (ScrollView) ScrollView->resetPosition();
}

void QBTableView::RepositionChildren() { PlaceInOrder(false); }

void QBTableView::RepositionAfterFirst() { PlaceInOrder(true); }

// Goes from front to back because each position is derived from the cell before it, which must
// already be in place. Destroyed cells are skipped and leave no gap.
void QBTableView::PlaceInOrder(bool keepFirst) {
  RecordCorners();
  const QBTableCell* before = nullptr;
  for (const Cell& cell : GridItemList) {
    if (!cell) continue;
    if (before) cell->transform().setLocalPosition(positionAfter(*before, *cell));
    else if (!keepFirst) cell->transform().setLocalPosition(firstPosition());
    before = cell.get();
  }
}

QBTableCellType QBTableView::kindOf(Position at) const {
  if (at.row == 0) return QBTableCellType::Header;
  return at.row == count(at.section) + 1 ? QBTableCellType::Footer : QBTableCellType::Row;
}

const QBTableView::Template& QBTableView::defaultTemplate(QBTableCellType kind) const {
  switch (kind) {
    case QBTableCellType::Header: return HeaderTemplate;
    case QBTableCellType::Footer: return FooterTemplate;
    case QBTableCellType::Row: break;
  }
  return RowTemplate;
}

// For [2, 0, 3] the steps run (0, 3), (1, 0), (2, 0), and after (2, 4) comes none.
QBTableView::Position QBTableView::next(Position at) const {
  if (at.section < 0 || at.row < 0 || at.section >= sectionCount()) return {};
  const int n = count(at.section);
  // An empty section has no footer: its header is followed by the next section's.
  const bool sectionDone = at.row > n || (n == 0 && at.row == 0);
  if (!sectionDone) return {at.section, at.row + 1};
  if (at.section + 1 < sectionCount()) return {at.section + 1, 0};
  return {};
}

QBTableView::Position QBTableView::previous(Position at) const {
  if (at.section < 0 || at.row < 0 || at.section >= sectionCount()) return {};
  // A cell may still be bound to a row that the data has since lost, so the row before it is
  // checked against the footer's row.
  if (at.row >= 1) return at.row - 1 <= count(at.section) + 1 ? Position{at.section, at.row - 1} : Position{};
  if (at.section == 0) return {};
  const int before = count(at.section - 1);
  return {at.section - 1, before == 0 ? 0 : before + 1};
}

// Moves at most one cell per call, once it is a full cell size beyond the view's edge. With a
// bottom corner at −300 and a height of 80, the last vertical cell moves from −380 down.
void QBTableView::HandleMovement(bool isPositiveMovement) {
  RecordCorners();
  if (GridItemList.empty()) return;
  const Cell first = GridItemList.front(), last = GridItemList.back();
  if (!first || !last) return;
  const Vector3 top = first->transform().localPosition(), bottom = last->transform().localPosition();

  // Earlier positions come into view when a vertical table moves positively (its content
  // down) or a horizontal one negatively: the last cell then goes to the start, bound to the
  // position before the first; otherwise the first goes to the end.
  const bool earlierInView = vertical() ? isPositiveMovement : !isPositiveMovement;
  if (earlierInView) {
    const bool out = vertical() ? bottom.y <= BottomLeftCorner.y - float(last->Height())
                                : bottom.x > TopRightCorner.x + float(last->Width());
    if (!out) return;
    // A spare at the end can be bound here, while in the other direction a spare as last cell has
    // no next position and stops the movement.
    const Cell moved = UpdateRow(last, previous({first->SectionIndex, first->RowIndex}));
    if (!moved) return;
    // Read again: binding the moved cell may have resized it and re-laid the others.
    const Vector3 f = first == last ? top : first->transform().localPosition(), at = moved->transform().localPosition();
    moved->transform().setLocalPosition(vertical() ? Vector3{at.x, f.y + spacing(*first, *moved), f.z}
                                                   : Vector3{f.x - (Offset.x + float(moved->Width())), at.y, f.z});
    GridItemList.insert(GridItemList.begin(), moved);
    return;
  }
  const bool out = vertical() ? top.y > TopRightCorner.y + float(first->Height())
                              : top.x <= BottomLeftCorner.x - float(first->Width());
  if (!out) return;
  const Cell moved = UpdateRow(first, next({last->SectionIndex, last->RowIndex}));
  if (!moved) return;
  const Vector3 l = first == last ? bottom : last->transform().localPosition(), at = moved->transform().localPosition();
  moved->transform().setLocalPosition(vertical() ? Vector3{at.x, l.y - spacing(*last, *moved), l.z}
                                                 : Vector3{l.x + Offset.x + float(moved->Width()), at.y, l.z});
  GridItemList.push_back(moved);
}

// Takes the cell out of GridItemList and returns it bound to the position; the caller places it
// and puts it back at the right end. An invalid position returns none before anything is changed.
QBTableView::Cell QBTableView::UpdateRow(const Cell& cell, Position at) {
  if (!cell || !sections || at.section < 0 || at.section >= sectionCount() || at.row < 0 || at.row > maxRows) return {};
  Cell bound = cell;  // `cell` may be an element of the list erased below
  GridItemList.erase(std::remove(GridItemList.begin(), GridItemList.end(), bound), GridItemList.end());

  const QBTableCellType kind = kindOf(at);
  const Template wanted = GetTemplateForCell ? GetTemplateForCell(at.section, at.row) : Template{};
  const Template spawnedFrom = vintor::ScenePool::GetTemplateForSpawnedObject(engine::handleOf(bound->gameObject()));
  // A cell cannot change its template, so a header needed where a row cell arrives means giving
  // that cell back and spawning another. If the spawn fails, the list stays one cell shorter.
  if (kind != bound->CellType() || (wanted && spawnedFrom && wanted != spawnedFrom)) {
    bound->Recycle();
    bound = GetSpawnedItem(wanted ? wanted : defaultTemplate(kind), at.section, at.row);
    if (!bound) return {};
  }
  bound->RowIndex = at.row;
  bound->SectionIndex = at.section;
  // Needed for spares, which were switched off when they were made.
  bound->gameObject().setActive(true);
  OnRowUpdate.raise(at.section, at.row, *bound);
  return bound;  // none when a handler destroyed it
}

}  // namespace quenbrook::lists
