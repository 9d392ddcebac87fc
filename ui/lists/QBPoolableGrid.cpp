/*
 * Keeps a small set of row objects bound to the part of the data in view. Populate sizes the pool,
 * spawns each row, lets OnRowUpdate fill it and places it after the one before. From then on
 * HandleMovement takes a row that has left one end, has UpdateRow bind it to the next index at the
 * other end, and puts it back there. GridItemList is the shared state: its front and back rows
 * tell HandleMovement which indices come next, so its order has to match the order on screen.
 */
#include "ui/lists/QBPoolableGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/Transform.h"
#include "framework/ScenePool.h"
#include "ui/lists/ScrollViewExtensions.h"
#include "framework/QBDebug.h"

namespace quenbrook::lists {

using engine::Vector3;

namespace {

// The view's smallest rows plus four spare; a row size of 0 (or less) pools the four alone.
int poolSize(float view, float row) { return row > 0 ? int(std::trunc(view) / row + 4) : 4; }

}  // namespace

// The name has to match the string Populate gives to invoke for its delayed second call.
QBPoolableGrid::QBPoolableGrid() { registerOperation("Reposition", &QBPoolableGrid::Reposition); }

// --- the template ---

const QBPoolableGridItem* QBPoolableGrid::templateItem() const {
  // Null without a template and also when the template carries no QBPoolableGridItem;
  // SpawnGridItem refuses both cases alike.
  return GridItemTemplate ? GridItemTemplate->getComponent<QBPoolableGridItem>().get() : nullptr;
}

// --- filling ---

void QBPoolableGrid::Populate(int maxNumItems, int index, bool shouldRepositionNow, float height, float width) {
  engine::assertMainThread("QBPoolableGrid::Populate");
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
  this->maxNumItems = maxNumItems;
  // Only a smaller positive size passes, so −1 and 0 leave the minimum alone: with 50 stored, 40
  // lowers it to 40 and 60 changes nothing.
  if (height > 0 && height < minRowHeight) minRowHeight = height;
  if (width > 0 && width < minRowWidth) minRowWidth = width;
  // Recycling comes before spawning so that the scene pool has the old objects to hand out again.
  if (!GridItemList.empty()) Recycle();

  // A count already set, here or by NumPooledRows, is kept, and the template's size is then not
  // read.
  if (numPoolableItems == 0) {
    if (const QBPoolableGridItem* t = templateItem()) {
      if (height == -1) minRowHeight = minRowHeight == 0 ? float(t->Height()) : std::min(minRowHeight, float(t->Height()));
      if (width == -1) minRowWidth = minRowWidth == 0 ? float(t->Width()) : std::min(minRowWidth, float(t->Width()));
    }
    numPoolableItems = movement == Movement::Vertical ? poolSize(viewSize(false), minRowHeight)
                                                      : poolSize(viewSize(true), minRowWidth);
  }

  // The whole pool is spawned even when the data runs out. With 10 items, index 7 and a pool of
  // 12, rows 7, 8 and 9 are bound and the other nine stay inactive with DataIndex −1.
  const int first = std::max(index, 0);
  for (int i = 0; i < numPoolableItems; ++i) {
    Item item = SpawnGridItem();
    if (!item) return;  // no template to spawn from (logged)
    SetChildLayer(item->gameObject(), gameObject().layer());
    const int d = first + i;
    if (d < maxNumItems) {
      item->DataIndex = d;
      OnRowUpdate.raise(d, *item);
      // The destroyed row is neither placed nor listed, so the list can end up shorter than the
      // pool.
      if (!item) continue;  // a handler destroyed it
      item->gameObject().setActive(true);
      item->gameObject().setName("Item_" + std::to_string(d));
    } else {
      item->DataIndex = -1;
      item->gameObject().setActive(false);
    }
    // The position comes from the current last row of the list, so this has to run before the
    // push_back. Unbound rows are placed too and hold a spot at the end.
    item->transform().setLocalPosition(GetPositionForNewItem(*item));
    GridItemList.push_back(item);
  }

  if (shouldRepositionNow) {
    Reposition();
    // Once more when the rows have had their first frames (labels and anchors settled).
    invoke("Reposition", 0.2f);
  }
}

void QBPoolableGrid::Reposition() {
  if (ScrollView) ScrollView->resetPosition();
}

QBPoolableGrid::Item QBPoolableGrid::SpawnGridItem() {
  // Tested before spawning because the code below uses the spawned row's QBPoolableGridItem
  // without a check.
  if (!GridItemTemplate || !templateItem()) {
    vintor::QBDebug::LogError("QBPoolableGrid " + gameObject().name() + ": no row template with a QBPoolableGridItem");
    return {};
  }
  engine::Transform* parent = GridItemsParent ? &GridItemsParent->transform() : nullptr;
  engine::Handle<engine::GameObject> object = vintor::ScenePool::Spawn(GridItemTemplate, parent);
  object->setLayer(gameObject().layer());
  object->transform().setLocalScale({1, 1, 1});
  object->setActive(true);
  Item item = object->getComponent<QBPoolableGridItem>();

  engine::Handle<engine::ui::Widget> widget = object->getComponent<engine::ui::Widget>();
  // A widget on the row object itself wins; ParentWidget serves only rows without one.
  if (!widget) widget = item->ParentWidget;
  if (widget) {
    // Across the axis the row fills the view less the reduction, or takes the minimum size when
    // scaling is off; along the axis it gets the minimum. In a vertical list, a view 640 wide with
    // a WidthReduction of 20 gives rows 620 wide.
    if (movement == Movement::Vertical) {
      const int w = ScaleToScrollViewWidth ? int(viewSize(true)) - WidthReduction : int(minRowWidth);
      widget->setSize(w, int(minRowHeight));
    } else {
      const int h = ScaleToScrollViewHeight ? int(viewSize(false)) - HeightReduction : int(minRowHeight);
      widget->setSize(int(minRowWidth), h);
    }
  }
  // HandleItemClick reaches the grid's OnRowClicked through this handle.
  item->PoolableGrid = engine::handleOf(*this);
  return item;
}

Vector3 QBPoolableGrid::GetPositionForNewItem(const QBPoolableGridItem& item) {
  RecordCorners();
  // An empty list, or a last row that has since been destroyed, starts again at firstPosition.
  const QBPoolableGridItem* last = GridItemList.empty() ? nullptr : GridItemList.back().get();
  return last ? positionAfter(*last, item) : firstPosition();
}

void QBPoolableGrid::ReloadData(int maxCount, int rowIndex, bool repostionNow) {
  // The index is read before Populate, which pools the rows and resets their DataIndex to −1. The
  // row found at the far edge becomes the first row of the rebuilt list.
  if (!GridItemList.empty() && rowIndex == -1) {
    Item last = LastVisibleObject();
    rowIndex = last ? last->DataIndex : 0;
  }
  Populate(maxCount, rowIndex, repostionNow, -1, -1);
}

void QBPoolableGrid::RefreshData(int) {
  const std::vector<Item> items = GridItemList;  // a handler may repopulate
  for (const Item& item : items)
    if (item && item->DataIndex >= 0) OnRowUpdate.raise(item->DataIndex, *item);
}

void QBPoolableGrid::Recycle() {
  // The list is emptied before any row is pooled, so code that runs from Pool does not find
  // half-recycled rows in it.
  const std::vector<Item> items = std::move(GridItemList);
  GridItemList.clear();
  for (const Item& item : items)
    if (item) item->Pool();
}

// --- scrolling ---

void QBPoolableGrid::HandleMovement(bool isPositiveMovement) {
  RecordCorners();
  if (GridItemList.empty()) return;
  const Item first = GridItemList.front(), last = GridItemList.back();
  if (!first || !last) return;
  // Both positions are taken before UpdateRow, since one of these two rows is the one about to
  // move.
  const Vector3 f = first->transform().localPosition(), l = last->transform().localPosition();

  // Earlier rows come into view when a vertical list moves positively (its content down) or
  // a horizontal one negatively (its content right): the last row then goes to the start;
  // otherwise the first goes to the end. A vertical list's thresholds use the row's own
  // height, a horizontal one's minRowWidth.
  const bool earlierInView = movement == Movement::Vertical ? isPositiveMovement : !isPositiveMovement;
  Item moved;
  if (earlierInView) {
    const bool out = movement == Movement::Vertical ? l.y <= BottomLeftCorner.y - float(last->Height())
                                                    : l.x > TopRightCorner.x + minRowWidth;
    // An index below 1 means the first row shows entry 0 or is unbound, so nothing comes before
    // it. Otherwise, with the bottom edge at −400 and a last row 50 high, that row moves once its
    // y is −450 or less; if the first row shows entry 5, it is bound to 4.
    if (!out || first->DataIndex < 1) return;
    moved = UpdateRow(last, first->DataIndex - 1);
    if (!moved) return;
    // Read after the bind, so spacing gets the row with whatever size its OnRowUpdate handler gave
    // it. The coordinate across the axis is kept.
    Vector3 at = moved->transform().localPosition();
    if (movement == Movement::Vertical)
      at = {at.x, f.y + spacing(*first, *moved), f.z};
    else
      at = {f.x - spacing(*first, *moved), at.y, f.z};
    moved->transform().setLocalPosition(at);
    // UpdateRow took the row out of the list; without this insert it would be lost to scrolling
    // and to Recycle.
    GridItemList.insert(GridItemList.begin(), moved);
    return;
  }
  const bool out = movement == Movement::Vertical ? f.y > TopRightCorner.y + float(first->Height())
                                                  : f.x <= BottomLeftCorner.x - minRowWidth;
  // An unbound last row means the data already ends inside the pool. When the last row shows the
  // final entry this test still passes, and UpdateRow stops the move by refusing the index after
  // it.
  if (!out || last->DataIndex < 0 || last->DataIndex >= maxNumItems || first->DataIndex >= maxNumItems) return;
  moved = UpdateRow(first, last->DataIndex + 1);
  if (!moved) return;
  Vector3 at = moved->transform().localPosition();
  if (movement == Movement::Vertical)
    at = {at.x, l.y - spacing(*last, *moved), l.z};
  else
    at = {l.x + spacing(*last, *moved), at.y, l.z};
  moved->transform().setLocalPosition(at);
  GridItemList.push_back(moved);
}

QBPoolableGrid::Item QBPoolableGrid::UpdateRow(const Item& item, int dataIndex) {
  if (dataIndex < 0 || !item || dataIndex >= maxNumItems) return {};
  const Item row = item;  // `item` may be an element of the list erased below
  // The row is out of the list while its handler runs, and the caller has to put it back at the
  // end where it belongs.
  GridItemList.erase(std::remove(GridItemList.begin(), GridItemList.end(), row), GridItemList.end());
  row->DataIndex = dataIndex;
  // The row may have been an unbound, inactive one from the tail of the list.
  row->gameObject().setActive(true);
  OnRowUpdate.raise(dataIndex, *row);
  return row;
}

// --- removing ---

void QBPoolableGrid::rebindInPlace(QBPoolableGridItem& item, int index) {
  // The row keeps its position and its place in the list; only its binding changes.
  if (index < maxNumItems) {
    item.DataIndex = index;
    OnRowUpdate.raise(index, item);
    item.gameObject().setActive(true);
    item.gameObject().setName("Item_" + std::to_string(index));
  } else {
    item.DataIndex = -1;
    item.gameObject().setActive(false);
  }
}

void QBPoolableGrid::RemoveRow(int deletedIndex) {
  if (deletedIndex < 0 || deletedIndex >= maxNumItems) return;
  // Raised while maxNumItems still counts the entry, so the owner can drop it from its data before
  // the rows below are filled again. Removing 3 of 10 entries refills rows 3 to 8 and unbinds row
  // 9.
  OnRowRemoved.raise(deletedIndex);
  --maxNumItems;
  // Every row from the removed index on keeps its own data index, which now names the entry
  // after the one it showed; rows past the new end are unbound. On a list that has not
  // recycled, list positions and data indices are the same.
  const std::vector<Item> items = GridItemList;
  for (const Item& item : items)
    if (item && item->DataIndex >= deletedIndex) rebindInPlace(*item, item->DataIndex);
}

// --- lookups ---

QBPoolableGrid::Item QBPoolableGrid::GetRow(int position) const {
  // The position counts from the front of the list: once the list has scrolled so that entry 5
  // comes first, position 0 returns the row for entry 5.
  if (position < 0 || position >= int(GridItemList.size())) return {};
  return GridItemList[size_t(position)];
}

QBPoolableGrid::Item QBPoolableGrid::GetRowForDataIndex(int dataIndex) const {
  // Asking for −1 returns the first unbound row, if there is one.
  for (const Item& item : GridItemList)
    if (item && item->DataIndex == dataIndex) return item;
  return {};
}

int QBPoolableGrid::GetIndexOfCell(const QBPoolableGridItem* item) const {
  if (!item) return -1;
  for (size_t i = 0; i < GridItemList.size(); ++i)
    if (GridItemList[i].get() == item) return int(i);
  return -1;
}

QBPoolableGrid::Item QBPoolableGrid::LastVisibleObject() {
  RecordCorners();
  for (size_t i = 0; i < GridItemList.size(); ++i) {
    const Item& item = GridItemList[i];
    // Unbound rows are inactive and skipped. With 3 entries in a pool of 12, a vertical list has
    // no match while those three sit above the bottom edge, and ReloadData then starts from 0.
    if (!item || !item->gameObject().activeInHierarchy()) continue;
    const Vector3 at = item->transform().localPosition();
    if (movement == Movement::Vertical ? (at.y <= BottomLeftCorner.y || i + 1 == GridItemList.size())
                                       : at.x > TopRightCorner.x)
      return item;
  }
  return {};
}

int QBPoolableGrid::NumVisibleRows() {
  // A result of 0 is not kept as final but worked out again on the next call; any other value
  // stays for good.
  if (_numVisibleRows == 0)
    if (const QBPoolableGridItem* t = templateItem(); t && t->Height() > 0)
      _numVisibleRows = int(viewSize(false) / float(t->Height()));
  return _numVisibleRows;
}

int QBPoolableGrid::NumPooledRows() {
  // Shares its count with Populate: a call before the first Populate fixes the pool size from the
  // template alone. A vertical view of 400 with a template 50 high gives 400 / 50 + 4 = 12.
  if (numPoolableItems != 0) return numPoolableItems;
  const QBPoolableGridItem* t = templateItem();
  const bool vertical = movement == Movement::Vertical;
  const int row = t ? (vertical ? t->Height() : t->Width()) : 0;
  numPoolableItems = row > 0 ? int(viewSize(!vertical)) / row + 4 : 4;
  return numPoolableItems;
}

// --- sizes ---

int QBPoolableGrid::GetActualContentHeight(int maxCount, int maxHeight) const {
  if (maxHeight == 0) maxHeight = mMaxScrollViewHeight;
  const int v = int(float(maxCount) * minRowHeight);
  // The minimum is tested first, so it wins if it exceeds the maximum. Ten rows of 50 make 500,
  // which limits of 200 and 400 cut to 400.
  if (v <= mMinScrollViewHeight) return mMinScrollViewHeight;
  if (v >= maxHeight) return maxHeight;
  return v;
}

void QBPoolableGrid::SetScrollHeights(int maxCount, int maxHeight) {
  engine::ui::Panel* p = panel();
  if (!p) return;
  if (maxHeight == 0) maxHeight = mMaxScrollViewHeight;
  // The offset runs negative as the list grows, so a negative maxHeight is its lowest value. With
  // the error value 25, no Offset.y and rows of 50, 5 rows give −275; 10 rows give −525, which a
  // limit of −400 raises to −400.
  int v = -(mErrorValueForScrollHeight + maxCount * (int(Offset.y) + int(minRowHeight)));
  v = std::max(v, maxHeight);
  p->bottomAnchor.absolute = maxCount == 0 && v >= mMinScrollViewHeight ? mMinScrollViewHeight : v;
  p->updateAnchors();
}

void QBPoolableGrid::RepositionChildren(float height, float width) {
  minRowHeight = std::max(minRowHeight, height);
  if (width > 0) minRowWidth = std::min(minRowWidth, width);
  // Each row advances the next by its own height. Heights of 50 and 70 with an Offset.y of 10 put
  // three rows at 0, −60 and −140.
  float along = 0;
  for (const Item& item : GridItemList) {
    if (!item) continue;
    if (movement == Movement::Vertical) {
      item->transform().setLocalPosition({0, along, item->transform().localPosition().z});
      along -= Offset.y + float(item->Height());
    } else {
      item->transform().setLocalPosition({along, 0, item->transform().localPosition().z});
      along += minRowWidth + Offset.x;
    }
  }
  Reposition();
}

void QBPoolableGrid::SetChildLayer(engine::GameObject& object, int childLayer) {
  // A negative layer leaves the object and everything below it as they are.
  if (childLayer < 0) return;
  object.setLayer(childLayer);
  for (engine::Transform* child : object.transform().children()) SetChildLayer(child->gameObject(), childLayer);
}

}  // namespace quenbrook::lists
