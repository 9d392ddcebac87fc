/*
 * Shows a window of a long data list through a small pool of items, each placed in the cell
 * computed from its data index. A reload derives the axis and the counts from the scroll view,
 * gathers the items among the object's children, renumbers them from 0 and hooks the panel's clip
 * move. Clip moves then send items that left one end to the other and refill them. Inserting and
 * removing shift the indices behind the spot. mChildren and mItems hold the same items in
 * different orders, so they must change together.
 */
#include "ui/lists/UIGridWrapContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "framework/QBDebug.h"

namespace quenbrook::lists {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

namespace {

float roundEven(float v) { return std::nearbyint(v); }

}  // namespace

// --- finding the view ---

bool UIGridWrapContent::CacheScrollView() {
  mTrans = engine::handleOf(transform());
  mPanel = getComponentInParent<engine::ui::Panel>(true);
  mScroll = mPanel ? mPanel->getComponent<engine::ui::ScrollView>() : Handle<engine::ui::ScrollView>();
  if (!mScroll) return false;
  if (mScroll->movement == engine::ui::ScrollView::Movement::Horizontal) {
    mHorizontal = true;
  } else if (mScroll->movement == engine::ui::ScrollView::Movement::Vertical) {
    mHorizontal = false;
  } else {
    return false;
  }
  return true;
}

// A 300 x 500 view with 100 x 100 cells on a vertical grid gives gridColumns 3 and gridRows 5 + 2
// = 7, the full pool. With maxIndex 9 the data fills less of it: columns 3, rows min(ceil(10 / 3),
// 7) = 4.
void UIGridWrapContent::CalculateRowsAndColumnsCount() {
  if (!CacheScrollView()) return;
  const engine::Vector4 region = mPanel->finalClipRegion();
  const float w = region.z, h = region.w;
  const int n = maxIndex + 1;
  if (!mHorizontal) {
    gridColumns = int(roundEven(w / itemSize.x));
    columns = std::min(n, gridColumns);
    gridRows = int(roundEven(h / itemSize.y)) + 2;
    rows = columns > 0 ? int(roundEven(std::min(std::ceil(float(n) / float(columns)), float(gridRows)))) : 0;
  } else {
    rows = gridRows = int(roundEven(h / itemSize.y));
    gridColumns = int(roundEven(w / itemSize.x)) + 2;
    columns = rows > 0 ? int(roundEven(std::min(std::ceil(float(n) / float(rows)), float(gridColumns)))) : 0;
  }
}

// With 3 columns and 100 x 100 cells, index 7 is column 1, row 2, so (100, -200). A zero count
// skips the division and yields the origin.
Vector3 UIGridWrapContent::CellPosition(int index) const {
  int column = 0, row = 0;
  if (!mHorizontal && columns != 0) {
    column = index % columns;
    row = index / columns;
  } else if (mHorizontal && rows != 0) {
    column = index / rows;
    row = index % rows;
  }
  return {float(column) * itemSize.x, -(float(row) * itemSize.y), 0};
}

// --- gathering and reloading ---

void UIGridWrapContent::Clear() {
  mChildren.clear();
  mItems.clear();
}

void UIGridWrapContent::take(UIGridWrapItem& item) {
  item.grid = engine::handleOf(*this);
  item.SpringOff();
  item.ToggleTap(true);
}

void UIGridWrapContent::release(size_t childAt, bool destroyWithoutPool) {
  Handle<GameObject> node = mChildren[childAt];
  // The item leaves both lists before the pool callback runs, so an owner that calls back into the
  // grid no longer finds it.
  mChildren.erase(mChildren.begin() + std::ptrdiff_t(childAt));
  Handle<UIGridWrapItem> item = node ? node->getComponent<UIGridWrapItem>() : Handle<UIGridWrapItem>();
  mItems.erase(std::remove(mItems.begin(), mItems.end(), item), mItems.end());
  if (!node) return;
  if (item) {
    item->grid = {};
    item->SpringOff();
    item->ToggleTap(true);
  }
  if (onPoolGridItem)
    onPoolGridItem(*node);
  else if (destroyWithoutPool)
    engine::destroy(*node);
}

// Rebuilds the lists from the children alone, then renumbers from 0, so a gathering also takes the
// loaded window back to the start of the data.
void UIGridWrapContent::SortBasedOnScrollMovement() {
  if (!CacheScrollView()) return;
  Clear();
  for (engine::Transform* child : transform().children()) {
    // A child destroyed this frame (an item the owner took back) is gone already.
    if (child->gameObject().destroyed() || (hideInactive && !child->gameObject().activeSelf())) continue;
    Handle<UIGridWrapItem> item = child->gameObject().getComponent<UIGridWrapItem>();
    if (!item) continue;
    take(*item);
    mChildren.push_back(engine::handleOf(child->gameObject()));
    mItems.push_back(item);
  }
  // Clamped before the cast, as a negative count would become a huge size_t and release nothing.
  // The surplus leaves in child order, because sorting comes later.
  const size_t keep = size_t(std::max(0, std::min(maxIndex + 1, rows * columns)));
  while (mChildren.size() > keep) release(mChildren.size() - 1, true);
  // Along the axis first; items of one line keep left to right (or top to bottom).
  std::stable_sort(mChildren.begin(), mChildren.end(), [this](const Handle<GameObject>& a, const Handle<GameObject>& b) {
    const Vector3 p = a->transform().localPosition(), q = b->transform().localPosition();
    if (mHorizontal) return p.x != q.x ? p.x < q.x : p.y > q.y;
    return p.y != q.y ? p.y > q.y : p.x < q.x;
  });
  ResetChildPositions(false);
}

void UIGridWrapContent::ResetChildPositions(bool) {
  const std::vector<Handle<GameObject>> nodes = mChildren;  // a fill may change the lists
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i]) continue;
    Handle<UIGridWrapItem> item = nodes[i]->getComponent<UIGridWrapItem>();
    if (!item) continue;
    item->index = int(i);
    item->Move(false);
    UpdateItem(*nodes[i], int(i));
  }
}

void UIGridWrapContent::Initialize() {
  CalculateRowsAndColumnsCount();
  SortBasedOnScrollMovement();
  if (mScroll && mPanel) {
    mPanel->onClipMove = [self = engine::handleOf(*this)](engine::ui::Panel& panel) {
      if (self) self->OnMove(panel);
    };
  }
}

void UIGridWrapContent::ReloadGrid() {
  Initialize();
  const int wanted = std::min(maxIndex + 1, rows * columns);
  if (!onCreateGridItem) {
    vintor::QBDebug::LogError("Please implement onCreateGridItem of UIGridWrapContent.");
    return;
  }
  // New items do not enter the lists here. The second gathering below finds them, so the callback
  // must parent them under the grid's object.
  for (int missing = wanted - int(mChildren.size()); missing > 0; --missing) {
    Handle<UIGridWrapItem> item = onCreateGridItem();
    if (item) take(*item);
  }
  if (mScroll) {
    mScroll->resetPosition();
    // Back to where the first clip move found the view, through the one move of a panel, so
    // its clip offset follows.
    if (initialScrollViewPosition.x != kNotRemembered && mPanel)
      engine::ui::ScrollView::movePanel(*mPanel, initialScrollViewPosition - mPanel->transform().localPosition());
  }
  SortBasedOnScrollMovement();
  WrapContent();
}

void UIGridWrapContent::OnMove(engine::ui::Panel&) {
  // Recorded once, on the first clip move, while the sentinel still stands; later reloads bring
  // the panel back to it.
  if (initialScrollViewPosition.x == kNotRemembered && mScroll)
    initialScrollViewPosition = mScroll->transform().localPosition();
  WrapContent();
}

void UIGridWrapContent::UpdateItem(GameObject& itemNode, int realIndex) {
  if (onInitializeItem) onInitializeItem(itemNode, realIndex);
}

// --- wrapping ---

Vector3 UIGridWrapContent::viewCentre() const {
  if (!mPanel) return {};
  const engine::ui::Corners world = mPanel->worldCorners();
  const Vector3 bl = transform().inverseTransformPoint(world[0]), tr = transform().inverseTransformPoint(world[2]);
  return (bl + tr) * 0.5f;
}

void UIGridWrapContent::WrapContent() {
  // Up to the full pool size (21 items for 3 x 7 cells) each index has its own cell and nothing
  // wraps. Culling and the scroll restriction are then left untouched too.
  if (maxIndex < gridColumns * gridRows || !mPanel || !mScroll) return;
  const float extents = (mHorizontal ? itemSize.x * float(gridColumns) : itemSize.y * float(gridRows)) * 0.5f;
  const float span = 2 * extents;
  engine::ui::Corners corners = mPanel->worldCorners();
  for (Vector3& c : corners) c = transform().inverseTransformPoint(c);
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  const GameObject* pressed = events ? events->pressedObject().get() : nullptr;

  bool allInRange = true;
  const std::vector<Handle<UIGridWrapItem>> items = mItems;  // a fill may change the lists
  for (const Handle<UIGridWrapItem>& item : items) {
    if (!item) continue;
    // place() is the spring's target, so an item still gliding is judged by the cell it is heading
    // for.
    const Vector3 p = item->place();
    const float along = mHorizontal ? p.x : p.y, centreAlong = mHorizontal ? centre.x : centre.y;
    float distance = along - centreAlong;
    if (distance > extents || distance < -extents) {
      const bool down = distance > extents;  // it passed above the centre and goes below
      // With 7 rows of 100, extents is 350 and span 700. For a centre at y -400, an item at (100,
      // 0) is 400 above it and goes to y -700; with 3 columns its index becomes 1 + 3 * 7 = 22.
      const float moved = down ? along - span : along + span;
      distance = moved - centreAlong;
      int realIndex = 0;
      if (mHorizontal) {
        realIndex = int(roundEven(moved / itemSize.x)) * rows + int(roundEven(-p.y / itemSize.y));
      } else if (down) {
        realIndex = int(std::trunc(std::abs(p.x / itemSize.x))) + columns * int(std::trunc(std::abs(moved / itemSize.y)));
      } else {
        // The sign of moved is kept here: one row above the origin, at y 100, column 1 of 3 gives
        // 1 - 3 = -2, which the range check holds back when minIndex is 0.
        realIndex = int(std::trunc(std::abs(p.x / itemSize.x))) - columns * int(roundEven(moved / itemSize.y));
      }
      if (minIndex == maxIndex || (minIndex <= realIndex && realIndex <= maxIndex)) {
        item->index = realIndex;
        item->Move(false);
        UpdateItem(item->gameObject(), realIndex);
      } else {
        allInRange = false;
      }
    }
    // The pressed item keeps its active state, so culling cannot switch off an object while it is
    // being touched.
    if (cullContent && pressed != &item->gameObject()) {
      const engine::Vector2 clip = mPanel->clipOffset();
      const Vector3 node = transform().localPosition();
      const float d = distance + (mHorizontal ? clip.x - node.x : clip.y - node.y);
      const float lo = mHorizontal ? corners[0].x - itemSize.x : corners[0].y - itemSize.y;
      const float hi = mHorizontal ? corners[2].x + itemSize.x : corners[1].y + itemSize.y;
      const bool shown = lo < d && d < hi;
      if (item->gameObject().activeSelf() != shown) item->gameObject().setActive(shown);
    }
  }
  // The loaded items cover only part of the list, so their bounds may limit scrolling only when an
  // item was held back at an end of the data.
  mScroll->restrictWithinPanel = !allInRange;
  mScroll->invalidateBounds();
}

// --- inserting and removing ---

void UIGridWrapContent::AddItemNew(GameObject* itemToAdd, int realIndex, bool animated) {
  if (!itemToAdd) return;
  Handle<UIGridWrapItem> added = itemToAdd->getComponent<UIGridWrapItem>();
  if (!added) return;
  // Data that does not fill one line yet widens it: with room for 3 columns, a third item makes
  // columns 3 instead of starting a second row.
  if (!mHorizontal && columns < gridColumns) ++columns;
  const int last = GetFirstOrLastItemIndex(false);
  added->ToggleTap(true);
  // Beyond the loaded tail only the data count grows, since placing the item would leave a gap.
  // With 0 to 20 loaded, an insert at 30 goes straight back to the pool.
  if (realIndex > last + 1) {
    ++maxIndex;
    if (onPoolGridItem) onPoolGridItem(*itemToAdd);
    return;
  }
  added->grid = engine::handleOf(*this);
  const int first = GetFirstOrLastItemIndex(true);
  int k = realIndex;
  // An insert above the loaded items moves them all down one, so the first cell must show the
  // datum before them. With 9 to 29 loaded and an insert at 4, the item is filled for index 9,
  // formerly 8; the owner's data must already contain the insertion.
  if (realIndex < first) {
    k = first;
    added->index = k;
    UpdateItem(*itemToAdd, first);
  } else {
    added->index = k;
  }
  added->Move(false);

  // Collected before any index changes: raising 3 to 4 during the search would give two items
  // index 4. The added item is not in mItems yet, so it is not shifted.
  std::vector<Handle<UIGridWrapItem>> behind;
  for (size_t i = 0; i < mItems.size(); ++i)
    if (UIGridWrapItem* item = GetItemAtIndex(k + int(i))) behind.push_back(engine::handleOf(*item));
  for (const Handle<UIGridWrapItem>& item : behind) {
    ++item->index;
    item->Move(animated);
  }

  ++maxIndex;
  mChildren.push_back(engine::handleOf(*itemToAdd));
  mItems.push_back(added);

  if (int(mChildren.size()) > rows * columns) {
    // The pool is now over its size, so one item leaves: the top-left one if it lies more than
    // half the pool's length from the view's centre, otherwise the bottom-right one.
    const Vector3 centre = viewCentre();
    const float half = (mHorizontal ? itemSize.x * float(columns) : itemSize.y * float(rows)) * 0.5f;
    GameObject* topLeft = GetFirstOrLastItem(true);
    GameObject* leaving = topLeft;
    if (topLeft) {
      const Vector3 p = topLeft->transform().localPosition();
      if (std::abs(mHorizontal ? p.x - centre.x : p.y - centre.y) <= half) leaving = GetFirstOrLastItem(false);
    }
    for (size_t i = 0; i < mChildren.size(); ++i)
      if (mChildren[i].get() == leaving) {
        release(i, false);
        break;
      }
  }
}

void UIGridWrapContent::RemoveItemNew(GameObject* item, bool animated) {
  if (!item) return;
  const auto at = std::find(mChildren.begin(), mChildren.end(), engine::handleOf(*item));
  Handle<UIGridWrapItem> removed = item->getComponent<UIGridWrapItem>();
  if (at == mChildren.end() || !removed || removed->index > maxIndex) return;
  // Runs while the item is still listed, so its tap goes off too. EnableGrid at the end no longer
  // reaches it; take() or AddItemNew turns it on again.
  DisableGrid();
  mChildren.erase(at);
  mItems.erase(std::remove(mItems.begin(), mItems.end(), removed), mItems.end());
  removed->grid = {};
  const int idx = removed->index;
  // Lowering during the search works because it runs upwards: once idx + 1 has become idx, the
  // next lookup is for idx + 2.
  for (size_t i = 0; i < mItems.size(); ++i)
    if (UIGridWrapItem* behind = GetItemAtIndex(idx + int(i) + 1)) {
      --behind->index;
      behind->Move(animated);
    }
  --maxIndex;
  if (int(mChildren.size()) < maxIndex + 1 && onCreateGridItem) {
    if (Handle<UIGridWrapItem> replacement = onCreateGridItem()) {
      // Read before the replacement joins, as its own index would distort both. With 0 to 19 left
      // and maxIndex 28 it gets 20; with 9 to 28 left the tail is complete, so it gets 8.
      const int last = GetFirstOrLastItemIndex(false), first = GetFirstOrLastItemIndex(true);
      mChildren.push_back(engine::handleOf(replacement->gameObject()));
      mItems.push_back(replacement);
      replacement->ToggleTap(true);
      replacement->index = last < maxIndex ? last + 1 : first - 1;
      replacement->grid = engine::handleOf(*this);
      replacement->Move(false);
      UpdateItem(replacement->gameObject(), replacement->index);
    }
  }
  EnableGrid();
}

// --- lookups ---

GameObject* UIGridWrapContent::GetItemAt(float xPos, float yPos) const {
  // Matches floats exactly, so pass a CellPosition result. An item still gliding is not found at
  // its target.
  for (const Handle<GameObject>& node : mChildren)
    if (node && node->transform().localPosition().x == xPos && node->transform().localPosition().y == yPos) return node.get();
  return nullptr;
}

UIGridWrapItem* UIGridWrapContent::GetItemAtIndex(int itemIndex) const {
  for (const Handle<UIGridWrapItem>& item : mItems)
    if (item && item->index == itemIndex) return item.get();
  return nullptr;
}

int UIGridWrapContent::GetFirstOrLastItemIndex(bool first) const {
  int found = -1;
  bool any = false;
  for (const Handle<UIGridWrapItem>& item : mItems) {
    if (!item) continue;
    if (!any || (first ? item->index < found : item->index > found)) found = item->index;
    any = true;
  }
  return found;
}

GameObject* UIGridWrapContent::GetFirstOrLastItem(bool first) const {
  GameObject* found = nullptr;
  for (const Handle<GameObject>& node : mChildren) {
    if (!node) continue;
    if (!found) {
      found = node.get();
      continue;
    }
    const Vector3 p = node->transform().localPosition(), q = found->transform().localPosition();
    // Height decides before x on both axes, using the node's current position and not its spring
    // target.
    const bool better = first ? (p.y > q.y || (p.y == q.y && p.x < q.x)) : (p.y < q.y || (p.y == q.y && p.x > q.x));
    if (better) found = node.get();
  }
  return found;
}

void UIGridWrapContent::ToggleItemsCollider(bool enabled) {
  for (const Handle<UIGridWrapItem>& item : mItems)
    if (item) item->ToggleTap(enabled);
}

void UIGridWrapContent::Update() {
  // Setting repositionNow logs the loaded index range once and moves nothing.
  if (!repositionNow) return;
  repositionNow = false;
  vintor::QBDebug::LogError("First: " + std::to_string(GetFirstOrLastItemIndex(true)) +
                   " Last: " + std::to_string(GetFirstOrLastItemIndex(false)));
}

}  // namespace quenbrook::lists
