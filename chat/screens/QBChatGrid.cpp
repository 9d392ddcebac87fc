/*
 * Fills a fixed pool of rows from a window of the data and stacks them by their heights. A fill
 * recycles the old rows, then spawns, binds, places and appends each new one in that order,
 * because placement needs the bound height and the last row in the list. Binding goes through one
 * helper, which hides a row whose index lies outside the data, so callers may pass indices past
 * either end.
 */
#include "chat/screens/QBChatGrid.h"

#include <algorithm>
#include <string>

#include "engine/Application.h"
#include "engine/Threads.h"
#include "engine/Transform.h"
#include "engine/ui/Root.h"
#include "ui/lists/ScrollViewExtensions.h"

namespace quenbrook {

using engine::Vector3;
using lists::QBPoolableGridItem;

// With a pool of 12, 50 messages start at index 38 and bind 38 to 49; 5 messages start at 0 and
// leave seven rows hidden.
void QBChatGrid::PopulateRecentMessages(int count, bool reposition, float height, float width) {
  const int pool = NumPooledRows();
  Populate(count, count > pool ? count - pool : 0, reposition, height, width, Direction::Bottom);
}

// Compares with the count of the previous fill, which Populate then overwrites. From 50 to 70
// messages, 20 were added, so binding starts at index 20, the message that had index 0.
void QBChatGrid::PopulateOlderMessages(int count, float height, float width) {
  const int added = count - maxNumItems;
  if (added > 0) Populate(count, added, true, height, width, Direction::Top);
}

void QBChatGrid::Populate(int count, int startIndex, bool reposition, float, float, Direction direction) {
  engine::assertMainThread("QBChatGrid::Populate");
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
  stopAllRoutines();
  maxNumItems = count;
  // Ahead of the zero check, so that a count of 0 still clears the old rows.
  if (!GridItemList.empty()) Recycle();
  if (count == 0) return;

  const int pool = NumPooledRows();
  const int first = std::max(startIndex, 0);
  for (int i = 0; i < pool; ++i) {
    Item row = SpawnGridItem();
    if (!row) return;  // no template to spawn from (logged)
    SetChildLayer(row->gameObject(), gameObject().layer());
    BindOrHide(*row, first + i);
    if (!row) continue;  // a handler destroyed it
    // Bound first, so that the row is placed with its final height.
    row->transform().setLocalPosition(GetPositionForNewItem(*row));
    GridItemList.push_back(row);
  }
  if (reposition) {
    ResetPosition(direction);
    startRoutine(ScrollTable(direction), kScrollRoutine);
  }
}

void QBChatGrid::BindOrHide(QBPoolableGridItem& row, int index) {
  if (index < 0 || index >= maxNumItems) {
    row.DataIndex = -1;
    row.gameObject().setActive(false);
    return;
  }
  // Set ahead of the event, so a handler that reads DataIndex sees the new index.
  row.DataIndex = index;
  OnRowUpdate.raise(index, row);
  row.gameObject().setActive(true);
  row.gameObject().setName("Item_" + std::to_string(index));
}

engine::Routine QBChatGrid::ScrollTable(Direction direction) {
  co_await engine::waitSeconds(kSecondScrollSeconds);
  ResetPosition(direction);
}

void QBChatGrid::ResetPosition(Direction direction) {
  if (direction == Direction::Bottom) lists::ScrollViewExtensions::ResetPositionToBottom(ScrollView.get());
  else lists::ScrollViewExtensions::ResetPositionToTop(ScrollView.get());
}

QBChatGrid::Item QBChatGrid::SpawnGridItem() {
  Item row = QBPoolableGrid::SpawnGridItem();
  if (!row || !vertical()) return row;
  engine::Handle<engine::ui::Widget> widget = row->gameObject().getComponent<engine::ui::Widget>();
  if (!widget) widget = row->ParentWidget;
  if (!widget) return row;
  // As wide as the screen between the panel's side anchors; the row's own layout sets its
  // height as it is bound.
  const engine::ui::Panel* clip = lists::ScrollViewExtensions::GetPanel(ScrollView.get());
  const engine::ui::Root* root = ScrollView ? engine::ui::Root::of(ScrollView->gameObject()) : nullptr;
  const float adjustment = root ? root->pixelSizeAdjustment() : 1;
  const float sides = clip ? float(clip->leftAnchor.absolute + clip->rightAnchor.absolute) : 0;
  // The side offsets come off before scaling, WidthReduction after: factor 1.5, screen 720, sides
  // 20 and reduction 10 give 1.5 * 700 - 10 = 1040.
  widget->setWidth(int(adjustment * (float(engine::Application::screenWidth()) - sides)) - WidthReduction);
  return row;
}

Vector3 QBChatGrid::GetPositionForNewItem(const QBPoolableGridItem& item) {
  RecordCorners();
  // With no row to follow, a vertical list starts one minRowHeight below the recorded bottom
  // corner.
  if (GridItemList.empty() || !GridItemList.back()) {
    if (vertical()) return {0, BottomLeftCorner.y - minRowHeight, BottomLeftCorner.z};
    return {BottomLeftCorner.x + minRowWidth, 0, BottomLeftCorner.z};
  }
  return positionAfter(*GridItemList.back(), item);
}

// Renumbers the rows outward from the last visible one. With 50 messages and a pool of 12, an
// anchor at pool position 8 showing index 30 gives rows 9 to 11 the indices 31 to 33, and rows 8
// down to 0 the indices 30 to 22.
void QBChatGrid::ReloadData(int count, int, bool) {
  maxNumItems = count;
  const Item anchorRow = LastVisibleObject();
  const int p = anchorRow ? GetIndexOfCell(anchorRow.get()) : -1;
  const int a = anchorRow ? anchorRow->DataIndex : count - 1;
  const int q = count < NumPooledRows() ? count - 1 : p;
  RecordCorners();
  const std::vector<Item> rows = GridItemList;  // a handler may refill the list

  // The rows after the anchor, downward: the next indices until the data ends, then unbound.
  float y = BottomLeftCorner.y;
  int index = a;
  bool ended = false;
  const QBPoolableGridItem* previous = nullptr;
  for (int i = std::max(q + 1, 0); i < int(rows.size()); ++i) {
    if (!rows[size_t(i)]) continue;
    QBPoolableGridItem& row = *rows[size_t(i)];
    ++index;
    ended = ended || index > count - 1;
    BindOrHide(row, ended ? -1 : index);
    // Heights are read after binding, since the handler sets them. With pivot offsets of 0.5, a
    // row of 120 after one of 80 moves down 60 + 40 = 100.
    y -= row.PivotOffset().y * float(row.Height()) + (previous ? previous->PivotOffset().y * float(previous->Height()) : 0);
    const Vector3 at = row.transform().localPosition();
    row.transform().setLocalPosition({at.x, y, at.z});
    previous = &row;
  }
  // The anchor and the rows before it, upward from the bottom edge.
  y = BottomLeftCorner.y;
  index = a + 1;
  previous = nullptr;
  for (int i = std::min(q, int(rows.size()) - 1); i >= 0; --i) {
    if (!rows[size_t(i)]) continue;
    QBPoolableGridItem& row = *rows[size_t(i)];
    --index;
    if (index >= 0) SetChildLayer(row.gameObject(), gameObject().layer());
    BindOrHide(row, index);
    y += row.PivotOffset().y * float(row.Height()) + (previous ? previous->PivotOffset().y * float(previous->Height()) : 0);
    const Vector3 at = row.transform().localPosition();
    row.transform().setLocalPosition({at.x, y, at.z});
    previous = &row;
  }
}

}  // namespace quenbrook
