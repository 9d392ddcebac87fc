#pragma once
// A flat list shown as a vertically scrolling table of rows with a fixed number of square
// columns, on a pooled grid (QBPoolableGrid.h) whose rows are MultiColRowUI. The data index of
// a column is row × columns + column.
//
// Guarantees:
// - Populate(numItems, numColumns, width, height, colHeight, ...) makes ceil(numItems /
//   numColumns) rows; the column size is square: the smaller of ceil(width / numColumns) and
//   colHeight. With fewer than 1 column or a column height below 1 it populates nothing and
//   logs.
// - A row's toolkit grid takes cells of cellPadding + the column size; a short last row is
//   shifted left so it stays centred; column items are made once per row object and reused,
//   surplus ones hidden, never destroyed.
// - OnRowUpdate(row, rowUI) runs for every row the grid binds, after ProcessRowUpdate; taps
//   reach OnRowClicked after ProcessRowClick.
// Set Table before the component starts. Main thread only.
//
//   table->Populate(int(parts.size()), 4, 600, 800, 140, 0,
//                   [&](int row, QBPoolableGridItem& r) { fill(static_cast<MultiColRowUI&>(r)); }, {});
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Widget.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/lists/QBPoolableGridItem.h"

namespace quenbrook::lists {

// One column item of a row; carries the owner's own component beside it.
class ColItemUI : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Widget> ItemWidget;
  int rowIndex = 0, colIndex = 0, dataIndex = 0;

  void SetSize(int width, int height) {
    if (ItemWidget) ItemWidget->setSize(width, height);
  }
};

class MultiColRowUI : public QBPoolableGridItem {
 public:
  engine::Handle<engine::ui::Grid> Table;  // lays the column items out side by side
  engine::Handle<engine::GameObject> ColItemTemplate;
  float cellPadding = 5;
  int rowIndex = 0, actualCols = 0, numCols = 0, colWidth = 0, colHeight = 0;
  std::vector<engine::Handle<ColItemUI>> Columns;

  void SetRow(int index, int numCols, int actualCols, int width, int height, int colWidth, int colHeight);
  void SetColumns(int numCols, int colWidth, int colHeight);
  engine::Handle<ColItemUI> CreateColumnItem(int rowIndex, int colIndex, int colWidth, int colHeight);
  void SetColumItem(int rowIndex, int colIndex, int colWidth, int colHeight);
  void SetDataIndexForCol(int rowIndex, int colIndex);
  // By the row's column count, not by how many column items exist: those grow while a row is
  // first laid out and stay when a row object is reused with fewer columns.
  int ActualDataIndex(int rowIndex, int colIndex) const { return colIndex + rowIndex * numCols; }
  int NumColumns() const { return Columns.empty() ? 1 : int(Columns.size()); }
  void HideCol(int colIndex);
  void RepositionChildren();
};

class MultiColTableUI : public engine::Behaviour {
 public:
  using RowCallback = std::function<void(int rowIndex, QBPoolableGridItem& row)>;

  engine::Handle<QBPoolableGrid> Table;
  int NumItems = 0, NumRows = 0, NumCols = 0;
  int Width = 0, Height = 0;
  int ColWidth = 0, ColHeight = 0;
  RowCallback OnRowUpdate, OnRowClicked;
  bool isListenersAdded = false;
  int selectedIndex = 0;

  void Populate(int numItems, int numColumns, int width, int height, int colHeight, int selectedIndex,
                RowCallback onRowUpdate, RowCallback onRowClicked);
  void Hide() { gameObject().setActive(false); }

  virtual void HandleRowUpdate(int index, QBPoolableGridItem& row);
  // For table classes: before the owner's OnRowUpdate.
  virtual void ProcessRowUpdate(int /*index*/, engine::GameObject& /*rowObject*/) {}
  virtual void HandleRowClicked(int index, QBPoolableGridItem& row);
  // For table classes: before the owner's OnRowClicked.
  virtual void ProcessRowClick(int /*index*/, engine::GameObject& /*rowObject*/) {}

 protected:
  void Start() override { addListeners(); }
  void OnDestroy() override;

 private:
  void addListeners();

  engine::Handle<QBPoolableGrid> listenedGrid_;
  engine::Event<int, QBPoolableGridItem&>::Id updateId_ = 0, clickId_ = 0;
};

}  // namespace quenbrook::lists
