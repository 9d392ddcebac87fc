#pragma once
// A recycling wrap grid: a long list of data items shown as a grid of equal cells inside a
// scroll view that moves only vertically or only horizontally, with a pool of at most the
// view's cells plus two rows (or columns) of items, the children of the grid's object.
//
// Cells: on a vertical grid index i sits at column i mod columns, row i div columns; on a
// horizontal one at column i div rows, row i mod rows; either way at (column x itemSize.x,
// -row x itemSize.y), rows going down from the grid's origin.
// Guarantees:
// - On every clip move of the panel, an item more than half a pool span from the view's centre
//   along the axis jumps one span to the other end and is re-filled for its new cell; one that
//   would leave [minIndex, maxIndex] stays (minIndex == maxIndex checks no range), and the
//   scroll view restricts its content exactly while some item is held back so.
// - Scrolling moves and re-fills items only; items are made by ReloadGrid (for the missing
//   ones) and by a removal that leaves more data than items, and handed back to
//   onPoolGridItem (already out of the grid's lists) when the grid no longer needs them.
// - ReloadGrid without onCreateGridItem logs an error and makes nothing.
// Main thread only.
//
//   grid->maxIndex = int(tiles.size()) - 1;
//   grid->onCreateGridItem = [&] { return spawnTile(); };
//   grid->onInitializeItem = [&](engine::GameObject& item, int index) { bind(item, tiles[index]); };
//   grid->ReloadGrid();
#include <functional>
#include <limits>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "ui/lists/UIGridWrapItem.h"

namespace quenbrook::lists {

class UIGridWrapContent : public engine::Behaviour {
 public:
  using OnCreateGridItem = std::function<engine::Handle<UIGridWrapItem>()>;
  using OnInitializeGridItem = std::function<void(engine::GameObject& item, int realIndex)>;
  using OnPoolGridItem = std::function<void(engine::GameObject& item)>;

  static constexpr float kNotRemembered = std::numeric_limits<float>::max();

  engine::Vector2 itemSize{100, 100};
  bool cullContent = true;
  int minIndex = 0, maxIndex = 0;
  int rows = 4, columns = 4;
  bool hideInactive = false;
  OnInitializeGridItem onInitializeItem;
  OnCreateGridItem onCreateGridItem;
  OnPoolGridItem onPoolGridItem;

  engine::Handle<engine::Transform> mTrans;
  engine::Handle<engine::ui::Panel> mPanel;
  engine::Handle<engine::ui::ScrollView> mScroll;
  bool mHorizontal = false;
  std::vector<engine::Handle<engine::GameObject>> mChildren;  // sorted by place after a gathering
  std::vector<engine::Handle<UIGridWrapItem>> mItems;         // in gathering order
  engine::Vector3 initialScrollViewPosition{kNotRemembered, 0, 0};
  bool repositionNow = false;
  int gridColumns = 0, gridRows = 0;

  virtual void Clear();
  virtual void Initialize();
  virtual void ReloadGrid();
  virtual void CalculateRowsAndColumnsCount();
  virtual void OnMove(engine::ui::Panel& panel);
  virtual void SortBasedOnScrollMovement();
  virtual void ResetChildPositions(bool maintainPosition);
  virtual void WrapContent();
  virtual void UpdateItem(engine::GameObject& itemNode, int realIndex);
  // Takes `item` out of the grid; the caller owns it afterwards.
  virtual void RemoveItemNew(engine::GameObject* item, bool animated);
  // Puts `itemToAdd` (a child of the grid's object carrying a UIGridWrapItem) at realIndex.
  virtual void AddItemNew(engine::GameObject* itemToAdd, int realIndex, bool animated);

  // Finds the panel and the scroll view and the axis; false without a one-axis scroll view.
  bool CacheScrollView();
  engine::Vector3 CellPosition(int index) const;
  engine::GameObject* GetItemAt(float xPos, float yPos) const;
  UIGridWrapItem* GetItemAtIndex(int itemIndex) const;
  // The least (first) or greatest index among the items, −1 without items.
  int GetFirstOrLastItemIndex(bool first) const;
  // The top-left (first) or bottom-right node, none without items.
  engine::GameObject* GetFirstOrLastItem(bool first) const;
  void EnableGrid() { ToggleItemsCollider(true); }
  void DisableGrid() { ToggleItemsCollider(false); }
  void ToggleItemsCollider(bool enabled);

 protected:
  void Start() override {}
  void Update() override;

 private:
  // The centre of the panel's clip region in the grid's space.
  engine::Vector3 viewCentre() const;
  // Out of both lists and back to the owner (destroyed without onPoolGridItem when asked).
  void release(size_t childAt, bool destroyWithoutPool);
  void take(UIGridWrapItem& item);
};

}  // namespace quenbrook::lists
