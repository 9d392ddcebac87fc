#pragma once
// A cell of the flexible grid layout: a widget that gives its size and pivot, the row it is
// bound to (−1 while unbound) and the kind its template was made for. Main thread only.
#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Widget.h"
#include "ui/lists/QBTableCell.h"

namespace quenbrook::lists {

class QBLayoutCell : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Widget> Widget;
  int RowIndex = -1;
  QBTableCellType CellType = QBTableCellType::Header;  // set on the template

  // The widget's size (0 without one) and pivot offset (the centre without one).
  float Height() const { return Widget ? float(Widget->height()) : 0.0f; }
  float Width() const { return Widget ? float(Widget->width()) : 0.0f; }
  engine::Vector2 PivotOffset() const { return Widget ? Widget->pivotOffset() : engine::Vector2{0.5f, 0.5f}; }
};

}  // namespace quenbrook::lists
