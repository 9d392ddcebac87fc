/*
 * Passes a tap on a bound row to its table's click event, unless the table is being dragged.
 */
#include "ui/lists/UIGridItem.h"

#include "ui/lists/UIFlexPooledTable.h"

namespace quenbrook::lists {

void UIGridItem::HandleItemClick(engine::GameObject&) {
  UIFlexPooledTable* table = FlexibleGrid.get();
  if (!table || SectionIndex < 0 || RowIndex < 0 || table->IsDragging()) return;
  table->OnRowClicked.raise(RowIndex, *this);
}

}  // namespace quenbrook::lists
