#pragma once
// A row of the flex pooled table (UIFlexPooledTable.h): a table cell (QBTableCell.h) whose
// labels, background, sizing, pooling and hooks are the cell's own, owned by a flex table
// instead of a sectioned one. Its table has one section, so SectionIndex is 0 while bound
// (−1 while pooled).
//
// A tap reaches the table's OnRowClicked(RowIndex, row), except for an unbound row or while
// the table is dragged. Main thread only.
#include "engine/GameObject.h"
#include "ui/lists/QBTableCell.h"

namespace quenbrook::lists {

class UIFlexPooledTable;

class UIGridItem : public QBTableCell {
 public:
  engine::Handle<UIFlexPooledTable> FlexibleGrid;  // set when the table spawns the row

  void HandleItemClick(engine::GameObject& sceneObject) override;
};

}  // namespace quenbrook::lists
