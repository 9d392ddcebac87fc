#pragma once
// The app's recycling list of sections. Section s of n rows has a header at row 0, data rows
// 1 to n and a footer at row n + 1; the table keeps a pool of cells (the rows that fit the
// view plus 10) spawned through vintor::ScenePool from a header, a row and a footer template,
// or from the template the owner picks per position, and while it is dragged or coasts it
// moves the cell that left the view at one end to the other, bound to the next or previous
// position, swapping it for a cell of another template when the new position needs one.
//
// Guarantees:
// - A fill walks NumPoolableRows passes from its start position: a pass makes the cell of a
//   position, or crosses to the next section's header without a cell, or (once the data is
//   exhausted) makes a spare cell bound to (−1, −1) and inactive. An empty section has a
//   header and no footer; [2, 0, 3] fills (0,0) (0,1) (0,2) (0,3) (1,0) (2,0) ... (2,4).
// - An empty section has no footer while scrolling either: after its header comes the next
//   section's header, and before the next header comes its own.
// - Scrolling spawns nothing unless a position needs a cell of another kind, or the owner's
//   template for it differs from the one the cell was spawned from; the old cell is then given
//   back and the new one raises OnRowUpdate for that position once more.
// - OnRowUpdate(section, row, cell) runs with the cell placed and not yet in GridItemList.
// - sections is the list the owner passed (shared, not copied): RemoveRow and AddRow change
//   it in place, except that removing the last section leaves a new list of one empty section.
// - A missing or empty section list loads no cells, whatever position is asked for.
// Set ScrollView, GridItemsParent and the three templates before the table is first enabled.
// Main thread only.
//
//   auto counts = std::make_shared<std::vector<int>>(std::vector<int>{friends, requests});
//   table->Populate(counts, -1, -1, true, -1, engine::ui::Pivot::Top);
#include <functional>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Widget.h"
#include "ui/lists/QBTableCell.h"
#include "ui/lists/RecyclingList.h"

namespace quenbrook::lists {

class QBTableView : public RecyclingList {
 public:
  using Cell = engine::Handle<QBTableCell>;
  using Template = engine::Handle<engine::GameObject>;
  using Sections = std::shared_ptr<std::vector<int>>;

  std::vector<Cell> GridItemList;  // display order: position 0 is nearest the top or left
  Template RowTemplate, HeaderTemplate, FooterTemplate;
  engine::Event<int, int, QBTableCell&> OnRowUpdate, OnRowClicked;
  engine::Event<int, int> OnRowRemoved, OnRowAdded, OnReplaceContent;
  // The owner's template for a position (asked with (−1, −1) for spare cells); none means the
  // default template of the position's kind.
  std::function<Template(int section, int row)> GetTemplateForCell;
  Sections sections;
  int maxRows = 0;  // every section's rows plus its header and footer
  int _maxRowWidth = 0;
  engine::ui::Pivot _scrollDir = engine::ui::Pivot::TopLeft;

  // Rebuilds the table from (sectionIndex, rowIndex): a section past the list is 0, a row
  // below 0 or past the section's last data row is its header; −1 starts at (0, 0). A
  // rowWidth of 1 or more gives every cell of a vertical table that width.
  void Populate(Sections tableSections, int sectionIndex, int rowIndex, bool repositionNow, int rowWidth,
                engine::ui::Pivot scrollDir);
  // Rebuilds keeping the place: with (−1, −1) on a filled table, at the last visible data row,
  // or at its section's header when that row is the section's last, a header or a footer.
  void ReloadData(Sections tableSections, int sectionIndex, int rowIndex, bool repostionNow, engine::ui::Pivot scrollDir);
  void RemoveRow(int sectionIndex, int rowIndex);
  void AddRow(int sectionIndex, int rowIndex);
  void ReplaceContentInRowsFrom(int sectionIndex, int rowIndex);
  // OnRowUpdate again for every bound cell, in list order.
  void RefreshData();
  void ReloadOnlyRequiredCell(int sectionIndex, int rowIndex);
  // Gives back the first cell bound to the position (the first cell when none is) and every
  // cell after it.
  void RecycleOnlyRequiredCell(int sectionIndex, int rowIndex);
  Cell GetTableCellFor(int sectionIndex, int rowIndex) const;
  // Each template replaces its default only when given.
  void SetTableViewTemplates(const Template& header, const Template& row, const Template& footer);
  void ResetPosition(engine::ui::Pivot dir);
  // ResetPosition after 0.2 s.
  engine::Routine ScrollTable(engine::ui::Pivot dir);
  void Reposition();
  // Places every live cell again, in list order, as a fill places them.
  void RepositionChildren();
  // Places every live cell after the first again, each after the one before it, leaving the
  // first where it is (wherever the list is scrolled): for a cell whose size changed after it
  // was placed, so the cells still meet Offset apart and the content's extent follows.
  void RepositionAfterFirst();
  // Vertical: the first cell that is inactive or at or below the bottom corner; horizontal:
  // the first active one past the right corner; none when none is. Corners as last recorded.
  Cell LastVisibleObject() const;
  // The view's size along the axis over the row template's; 0 for a template of size 0.
  int NumVisibleRows();
  int NumPoolableRows();
  bool IsDragging() const { return ScrollView && ScrollView->isDragging(); }

  void HandleMovement(bool isPositiveMovement) override;

 private:
  struct Position {
    int section = -1, row = -1;
  };

  void SetMaxRows();
  void Recycle();
  void LoadRows(int sectionIndex, int rowIndex);
  void FillRowWithSpawnedItem(int sectionIndex, int rowIndex);
  Cell GetSpawnedItem(Template templateObject, int sectionIndex, int rowIndex);
  engine::Vector3 GetPositionForNewItem(const QBTableCell& cell, const QBTableCell* lastItem);
  // Each live cell after the one before it, in list order; the first at the list's start
  // unless it is kept where it is.
  void PlaceInOrder(bool keepFirst);
  Cell UpdateRow(const Cell& cell, Position at);
  QBTableCellType kindOf(Position at) const;
  const Template& defaultTemplate(QBTableCellType kind) const;
  // None (−1, −1) past the last footer or before the first header, and for unbound cells.
  Position next(Position at) const;
  Position previous(Position at) const;
  int count(int section) const { return (*sections)[size_t(section)]; }
  int sectionCount() const { return sections ? int(sections->size()) : 0; }
  // The first live cell bound to the position; end() when none is.
  std::vector<Cell>::iterator find(int sectionIndex, int rowIndex);

  int _numPoolableRows = 0, _numVisibleRows = 0;
};

}  // namespace quenbrook::lists
