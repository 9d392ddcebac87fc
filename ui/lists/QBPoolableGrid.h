#pragma once
// The app's recycling list along one axis: a fixed pool of rows on a scroll view, re-bound to
// data indices and moved from one end to the other as the list is dragged or coasts, so a list
// of any length scrolls with a handful of rows and allocates no rows while it scrolls.
//
// Guarantees:
// - The pool is sized once, by the first Populate: the smallest expected rows that fit the
//   view along the axis, plus four (a view of 400 with rows of 50 pools 12; a row size of 0
//   pools 4). Later changes of the view or the template do not change it, and every Populate
//   recycles the rows and spawns the pool afresh through vintor::ScenePool, which hands the
//   same objects back.
// - minRowHeight and minRowWidth only go down through Populate (RepositionChildren alone may
//   raise minRowHeight).
// - A row bound to no data carries DataIndex −1 and is inactive; a data index outside
//   0 .. maxNumItems − 1 is never bound, so nothing moves at either end of the data.
// - Each movement check (RecyclingList.h) recycles at most one row, so a fast drag is caught
//   up over the following checks.
// - OnRowUpdate(index, row) runs before the row is placed and put in GridItemList (so
//   GetRowForDataIndex does not find it yet); in a recycling step the row is already active.
//   RemoveRow raises OnRowRemoved first, then OnRowUpdate for each row it re-binds.
// Set ScrollView, GridItemsParent and GridItemTemplate before the grid is first enabled.
// Main thread only.
//
//   grid->OnRowUpdate.add([&](int index, QBPoolableGridItem& row) { fill(row, players[index]); });
//   grid->Populate(int(players.size()), 0, true, -1, -1);
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/math/Vector3.h"
#include "ui/lists/QBPoolableGridItem.h"
#include "ui/lists/RecyclingList.h"

namespace quenbrook::lists {

class QBPoolableGrid : public RecyclingList {
 public:
  using Item = engine::Handle<QBPoolableGridItem>;

  QBPoolableGrid();

  std::vector<Item> GridItemList;  // display order: position 0 is nearest the top or left
  int numPoolableItems = 0;
  int maxNumItems = 0;
  engine::Handle<engine::GameObject> GridItemTemplate;
  bool ScaleToScrollViewWidth = true;
  int mMaxScrollViewHeight = 0, mMinScrollViewHeight = 0;
  int mErrorValueForScrollHeight = 25;

  engine::Event<int, QBPoolableGridItem&> OnRowUpdate, OnRowClicked;
  engine::Event<int> OnRowRemoved;

  // Rebuilds the list for maxNumItems data items, the first row bound to `index` (below 0: 0).
  // A height or width above 0 lowers the smallest row size to it; −1 takes the template's.
  virtual void Populate(int maxNumItems, int index, bool shouldRepositionNow, float height, float width);
  // The scroll view's own reset to its content pivot.
  virtual void Reposition();
  void HandleMovement(bool isPositiveMovement) override;
  virtual Item SpawnGridItem();
  // Where a row about to be appended goes.
  virtual engine::Vector3 GetPositionForNewItem(const QBPoolableGridItem& item);
  // rowIndex −1 on a filled list resumes at LastVisibleObject's data index (0 without one).
  virtual void ReloadData(int maxCount, int rowIndex, bool repostionNow);

  void ScrollToIndex(int index) { Populate(maxNumItems, index, true, -1, -1); }
  // OnRowUpdate again for every bound row, in list order.
  void RefreshData(int unused = 0);
  void RemoveRow(int deletedIndex);
  // Binds the row to dataIndex and takes it out of GridItemList; none (nothing changed) for an
  // index outside the data.
  Item UpdateRow(const Item& item, int dataIndex);
  Item GetRow(int position) const;
  Item GetRowForDataIndex(int dataIndex) const;
  int GetIndexOfCell(const QBPoolableGridItem* item) const;
  // The first active row at or below the bottom edge (or the last row) of a vertical list; the
  // first active one past the right edge of a horizontal list; none when no row qualifies.
  Item LastVisibleObject();
  int NumVisibleRows();
  int NumPooledRows();

  // The content height for maxCount rows, between mMinScrollViewHeight and maxHeight (0: the
  // grid's mMaxScrollViewHeight).
  int GetActualContentHeight(int maxCount, int maxHeight) const;
  // Sets the absolute offset of the panel's bottom anchor for maxCount rows.
  void SetScrollHeights(int maxCount, int maxHeight);
  // Lays the live rows out again from the local origin, then resets the scroll position.
  void RepositionChildren(float height, float width);
  static void SetChildLayer(engine::GameObject& object, int childLayer);
  // Every live row back to the pool; the list is empty afterwards.
  void Recycle();

 protected:
  const QBPoolableGridItem* templateItem() const;

 private:
  // Rebinds a row in place to `index`, or unbinds it when that is past the data.
  void rebindInPlace(QBPoolableGridItem& item, int index);

  int _numVisibleRows = 0;
};

}  // namespace quenbrook::lists
