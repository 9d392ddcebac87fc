/*
 * Builds the row texts, subscribes to the queue and scrolls to the first row; the queue then calls
 * FillRow for the rows it updates.
 */
#include "ui/lists/TableViewTester.h"

#include "engine/Random.h"

namespace quenbrook::lists {

namespace {
constexpr int kRows = 100;
}

void TableViewTester::Start() {
  for (int i = 0; i < kRows; ++i) dataSource.push_back("Row " + std::to_string(i));
  if (!dQueue) return;
  // Subscribed before the scroll below, so rows updated by that call are filled too.
  dQueue->OnTableRowUpdate.add([self = engine::handleOf(*this)](int index, engine::GameObject& row) {
    if (self) self->FillRow(index, row);
  });
  dQueue->ScrollTableToIndex(0, kRows, 0, false);
}

void TableViewTester::FillRow(int index, engine::GameObject& row) {
  engine::Handle<TableRow> r = row.getComponent<TableRow>();
  if (!r) return;
  if (index < 0 || index >= int(dataSource.size())) {
    if (r->label) r->label->setText("OVER");
    return;
  }
  if (r->label) r->label->setText(dataSource[size_t(index)]);
  r->itemDataIndex = index;
  // The upper bound is exclusive: the draw is 1 or 2.
  if (r->widget) r->widget->setHeight(engine::Random::range(1, 3) * 100);
}

}  // namespace quenbrook::lists
