/*
 * Shows a flat list of items as rows of square cells on top of a pooled grid of rows. Populate
 * turns the item count into a row count, subscribes to the grid once and has it fill; when the
 * grid reports a row, HandleRowUpdate works out how many items are left for it and SetRow sizes
 * and numbers its cells. The owner's callback runs after that, on a row already laid out. Cells
 * are created on demand and then kept, so a recycled row reuses them.
 */
#include "ui/lists/MultiColTableUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/Transform.h"
#include "framework/QBDebug.h"

namespace quenbrook::lists {

// --- the row ---

void MultiColRowUI::SetRow(int index, int numCols, int actualCols, int width, int height, int colWidth,
                           int colHeight) {
  if (!ParentWidget) return;
  rowIndex = index;
  // The argument counts the items left from this row on, so it can exceed the columns and is
  // capped here.
  this->actualCols = std::min(actualCols, numCols);
  this->numCols = numCols;
  // The smaller side serves for both, which keeps the cell square.
  this->colWidth = this->colHeight = std::min(colWidth, colHeight);
  ParentWidget->setSize(width, height);
  SetColumns(numCols, this->colWidth, this->colHeight);
}

void MultiColRowUI::SetColumns(int numCols, int colWidth, int colHeight) {
  if (Table) {
    const float c = cellPadding + float(colWidth);
    Table->cellWidth = Table->cellHeight = c;
    // A short row is moved left so it stays centred under the full rows.
    float x = 0;
    // With 4 columns, 2 of them filled, and c = 110, x is -0.5 * 110 * 2 = -110.
    if (actualCols < numCols && actualCols > 0)
      x = numCols % 2 == 1 ? -c / float(actualCols) : -0.5f * c * float(numCols - actualCols);
    engine::Transform& grid = Table->transform();
    grid.setLocalPosition({x, grid.localPosition().y, 0});
  }
  for (int col = 0; col < numCols; ++col) {
    if (col < int(Columns.size()))
      SetColumItem(rowIndex, col, colWidth, colHeight);
    else
      CreateColumnItem(rowIndex, col, colWidth, colHeight);
    SetDataIndexForCol(rowIndex, col);
  }
  // Goes over the whole vector, not just numCols: cells left from a wider layout or past the end
  // of the data are switched off, not destroyed.
  for (int col = 0; col < int(Columns.size()); ++col)
    if (Columns[size_t(col)]) Columns[size_t(col)]->gameObject().setActive(col < actualCols);
  RepositionChildren();
}

engine::Handle<ColItemUI> MultiColRowUI::CreateColumnItem(int rowIndex, int colIndex, int colWidth, int colHeight) {
  if (!ColItemTemplate || !Table) {
    vintor::QBDebug::LogError("MultiColRowUI " + gameObject().name() + ": no column template or grid");
    return {};
  }
  engine::Handle<engine::GameObject> object = engine::instantiate(*ColItemTemplate, &Table->transform());
  object->setLayer(Table->gameObject().layer());
  object->transform().setLocalScale({1, 1, 1});
  object->transform().setLocalPosition({0, 0, 0});
  engine::Handle<ColItemUI> item = object->getComponent<ColItemUI>();
  // A template without the component still works, as the copy is given one.
  if (!item) item = object->addComponent<ColItemUI>();
  item->rowIndex = rowIndex;
  item->colIndex = colIndex;
  item->SetSize(colWidth, colHeight);
  Columns.push_back(item);
  return item;
}

void MultiColRowUI::SetColumItem(int rowIndex, int colIndex, int colWidth, int colHeight) {
  ColItemUI* item = Columns[size_t(colIndex)].get();
  if (!item) return;
  item->rowIndex = rowIndex;
  item->colIndex = colIndex;
  item->SetSize(colWidth, colHeight);
}

void MultiColRowUI::SetDataIndexForCol(int rowIndex, int colIndex) {
  if (colIndex < int(Columns.size()) && Columns[size_t(colIndex)])
    Columns[size_t(colIndex)]->dataIndex = ActualDataIndex(rowIndex, colIndex);
}

void MultiColRowUI::HideCol(int colIndex) {
  if (colIndex >= 0 && colIndex < int(Columns.size()) && Columns[size_t(colIndex)])
    Columns[size_t(colIndex)]->gameObject().setActive(false);
}

void MultiColRowUI::RepositionChildren() {
  if (Table) Table->reposition();
}

// --- the table ---

void MultiColTableUI::Populate(int numItems, int numColumns, int width, int height, int colHeight, int selectedIndex,
                               RowCallback onRowUpdate, RowCallback onRowClicked) {
  engine::assertMainThread("MultiColTableUI::Populate");
  if (!Table) return;
  // The column count divides the width and the item count, and a column needs a size.
  if (numColumns < 1 || colHeight < 1) {
    vintor::QBDebug::LogError("MultiColTableUI " + gameObject().name() + ": cannot lay out " + std::to_string(numColumns) +
                     " columns of height " + std::to_string(colHeight));
    return;
  }
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
  NumItems = numItems;
  Width = width;
  Height = height;
  // A width of 1000 over 3 columns rounds up to 334; with a column height of 200 the cap below
  // makes it 200.
  ColWidth = int(std::ceil(double(width) / double(numColumns)));
  ColHeight = colHeight;
  ColWidth = std::min(ColWidth, ColHeight);
  NumCols = numColumns;
  this->selectedIndex = selectedIndex;
  // 10 items in 4 columns make 2 full rows plus 1 for the remaining 2.
  NumRows = numItems / numColumns + (numItems % numColumns != 0 ? 1 : 0);
  OnRowUpdate = std::move(onRowUpdate);
  OnRowClicked = std::move(onRowClicked);
  // The sizes, counts and callbacks are set before this point because HandleRowUpdate reads them
  // when the grid fills its rows.
  addListeners();
  Table->Populate(NumRows, selectedIndex, true, float(ColHeight), float(ColWidth));
}

void MultiColTableUI::addListeners() {
  if (isListenersAdded || !Table) return;
  // Remembered apart from Table, so OnDestroy unsubscribes from the grid that was subscribed to
  // even if Table has changed since.
  listenedGrid_ = Table;
  const engine::Handle<MultiColTableUI> self = engine::handleOf(*this);
  updateId_ = Table->OnRowUpdate.add([self](int index, QBPoolableGridItem& row) {
    if (self) self->HandleRowUpdate(index, row);
  });
  clickId_ = Table->OnRowClicked.add([self](int index, QBPoolableGridItem& row) {
    if (self) self->HandleRowClicked(index, row);
  });
  isListenersAdded = true;
}

void MultiColTableUI::OnDestroy() {
  if (QBPoolableGrid* grid = listenedGrid_.get()) {
    grid->OnRowUpdate.remove(updateId_);
    grid->OnRowClicked.remove(clickId_);
  }
  listenedGrid_ = {};
  isListenersAdded = false;
}

void MultiColTableUI::HandleRowUpdate(int index, QBPoolableGridItem& row) {
  if (index > NumItems) return;
  // For 10 items in 4 columns, row 2 gets 10 - 8 = 2 filled cells. A row of another type skips the
  // layout but still reaches ProcessRowUpdate and the owner.
  if (auto* multi = dynamic_cast<MultiColRowUI*>(&row))
    multi->SetRow(index, NumCols, NumItems - index * NumCols, Width, ColHeight, ColWidth, ColHeight);
  ProcessRowUpdate(index, row.gameObject());
  if (OnRowUpdate) OnRowUpdate(index, row);
}

void MultiColTableUI::HandleRowClicked(int index, QBPoolableGridItem& row) {
  if (index > NumItems) return;
  ProcessRowClick(index, row.gameObject());
  if (OnRowClicked) OnRowClicked(index, row);
}

}  // namespace quenbrook::lists
