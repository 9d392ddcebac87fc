/*
 * Scrolls a long list of items with a small set of row objects by moving rows from one end to the
 * other. fillRows creates or reuses the rows and raises OnTableRowUpdate for each, then
 * RepositionElements rebuilds the sorted list and the queue from their positions. Update compares
 * the panel's position with the last one and lets UpdateQueue move a row that has left the view.
 * m_HeadIndex and m_TailIndex name the items at the two ends of the queue and must shift together
 * with the rows. RestrictMovement springs the content back after a drag past an end.
 */
#include "ui/lists/DoubleEndTransformQueue.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpringPanel.h"

namespace quenbrook::lists {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

namespace {

constexpr float kSpringStrength = 8;
constexpr float kRowSpacing = 100;  // what a refresh puts between rows, whatever their sizes

}  // namespace

// --- lifecycle ---

void DoubleEndTransformQueue::Awake() {
  // Clearing the list later keeps this comparison, so the orientation has to be settled before
  // Awake.
  m_SortedTransfromList = vertical() ? SortedRows(FloatComparer{}) : SortedRows(std::less<float>{});
  UpdateGridSize();
}

void DoubleEndTransformQueue::Start() {
  // Equal positions give the first Update a movement of zero instead of a jump from the fields'
  // earlier values.
  if (m_ScrollPanel) m_CurrentPanelPostion = m_LastPanelPosition = m_ScrollPanel->transform().localPosition();
  if (scrollView)
    dragEnd_ = scrollView->onDragFinished.add([self = engine::handleOf(*this)] {
      if (self) self->RestrictMovement();
    });
  if (pendingPopulate_) {
    // Cleared before the call, because fillRows sets it again when there is still no table.
    pendingPopulate_ = false;
    PopulateParentGrid(pendingItems_, pendingRows_, false);
  }
}

void DoubleEndTransformQueue::OnDestroy() {
  // Removes the handler that Start added, as the scroll view can outlive this object.
  if (dragEnd_ && scrollView) scrollView->onDragFinished.remove(dragEnd_);
}

void DoubleEndTransformQueue::UpdateGridSize() {
  m_Table = m_ParentGrid ? m_ParentGrid->getComponent<engine::ui::Table>() : Handle<engine::ui::Table>();
  scrollView = m_ScrollPanel ? m_ScrollPanel->getComponent<engine::ui::ScrollView>() : Handle<engine::ui::ScrollView>();
  if (m_Table) m_CellOffset = {100, 100};
}

// --- filling ---

bool DoubleEndTransformQueue::fillRows(int maxNoOfItems, int forceMaxRowValue, bool resizeItems) {
  // Without a table the request is stored for Start to replay; a later request overwrites an
  // earlier one.
  if (!m_Table) {
    pendingPopulate_ = true;
    pendingItems_ = maxNoOfItems;
    pendingRows_ = forceMaxRowValue;
    return false;
  }
  // Rows get their content from the listeners, so with none there is nothing to build.
  if (OnTableRowUpdate.size() == 0 || !m_ParentGrid) return false;
  m_MaxNoOfItems = maxNoOfItems;
  // 50 items with m_MaxRowsAllowed at 10 give 10 rows, and 4 items give 4. A forced value of 1 or
  // more is taken as it is.
  m_MaxRows = forceMaxRowValue >= 1 ? forceMaxRowValue : std::min(maxNoOfItems, m_MaxRowsAllowed);
  engine::Transform& parent = m_ParentGrid->transform();
  while (parent.childCount() > m_MaxRows) {
    GameObject& first = parent.child(0)->gameObject();
    // Detaching lowers childCount at once, so the loop ends whether or not destroy acts
    // immediately.
    first.transform().setParent(nullptr);
    engine::destroy(first);
  }
  for (int k = 0; k < m_MaxRows; ++k) {
    Handle<GameObject> row;
    if (k < parent.childCount()) {
      row = engine::handleOf(parent.child(k)->gameObject());
    } else {
      // Returning false makes the callers skip the repositioning and OnTableUpdateDone; rows
      // already handled keep their new content.
      if (!rowTemplate) return false;
      row = engine::instantiate(*rowTemplate);
      row->transform().setLocalPosition({});
      row->setName(std::to_string(m_UniquecellName++) + " Cell");
      AddTransfromToQueue(*row);
      row->transform().setLocalPosition({float(k), float(k), 0});
      // Added on creation only, so a reused row does not report one tap several times.
      engine::ui::EventListener::get(*row).onClick.add([self = engine::handleOf(*this)](GameObject& tapped) {
        if (self) self->onRowClick(tapped);
      });
    }
    row->setActive(true);
    row->transform().setLocalScale({1, 1, 1});
    if (resizeItems)
      if (Handle<engine::ui::Widget> widget = row->getComponent<engine::ui::Widget>())
        widget->setWidth(int(std::nearbyint(m_CellOffset.x)));
    // Row k shows item m_HeadIndex + k: with the head at 20, row 3 shows item 23. The tail follows
    // and ends at the last row's item.
    OnTableRowUpdate.raise(m_HeadIndex + k, *row);
    m_TailIndex = m_HeadIndex + k;
  }
  return true;
}

void DoubleEndTransformQueue::PopulateParentGrid(int maxNoOfItems, int forceMaxRowValue, bool resizeItems) {
  if (!fillRows(maxNoOfItems, forceMaxRowValue, resizeItems)) return;
  RepositionElements();
  if (scrollView) scrollView->resetPosition();
  OnTableUpdateDone.raise();
}

// Refills the rows without resetting the scroll view, so the player's place in the list is kept.
void DoubleEndTransformQueue::RefreshGrid(int maxNoOfItems, int forceMaxRowValue, bool resizeItems) {
  if (!fillRows(maxNoOfItems, forceMaxRowValue, resizeItems)) return;
  Vector3 anchor;
  // The anchor is the first live row's position, read before RepositionElements lets the table
  // move the rows and rebuilds this list.
  for (const auto& [key, row] : m_SortedTransfromList)
    if (row) {
      anchor = row->transform().localPosition();
      break;
    }
  RepositionElements();
  float k = 0;
  for (const auto& [key, row] : m_SortedTransfromList) {
    // Vertical rows with an anchor at y = −300 go to −300, −400, −500 and so on.
    if (row) row->transform().setLocalPosition(vertical() ? anchor - Vector3{0, kRowSpacing * k, 0} : anchor + Vector3{kRowSpacing * k, 0, 0});
    ++k;
  }
  OnTableUpdateDone.raise();
}

void DoubleEndTransformQueue::ScrollTableToIndex(int index, int maxNoOfItems, int forceMaxRowValue, bool resizeItems) {
  // An index past the items changes nothing, not even the head.
  if (index >= maxNoOfItems) return;
  m_HeadIndex = index;
  PopulateParentGrid(maxNoOfItems, forceMaxRowValue, resizeItems);
  CenterOnItem(index);
}

void DoubleEndTransformQueue::CenterOnItem(int index) {
  // The index selects a child of the table by sibling position, and one outside the child count is
  // ignored.
  if (!m_Table || !m_ScrollPanel || index < 0 || index >= m_Table->transform().childCount()) return;
  const engine::Transform& child = *m_Table->transform().child(index);
  engine::ui::SpringPanel::begin(*m_ScrollPanel, m_ScrollPanel->transform().inverseTransformPoint(child.position()), kSpringStrength);
}

void DoubleEndTransformQueue::AddTransfromToQueue(GameObject& node) {
  if (!m_ParentGrid) return;
  node.transform().setParent(&m_ParentGrid->transform(), false);
  node.transform().setLocalPosition({});
  if (m_Table) m_Table->reposition();
}

void DoubleEndTransformQueue::RepositionElements() {
  // The table runs first, because the sorting keys are the positions it assigns.
  if (m_Table) m_Table->reposition();
  if (m_ParentGrid) PopulateSortedList(*m_ParentGrid);
}

void DoubleEndTransformQueue::PopulateSortedList(GameObject& parent) {
  if (parent.transform().childCount() == 0) return;
  m_SortedTransfromList.clear();
  m_TransformList.clear();
  // A multimap keeps rows at one place in the order they went in: sibling order.
  for (engine::Transform* child : parent.transform().children()) {
    const Vector3 p = child->localPosition();
    // The key is a snapshot of the position. PushToEnd and PushToFront do not update it; the
    // running order is kept in m_TransformList.
    m_SortedTransfromList.emplace(vertical() ? p.y : p.x, engine::handleOf(child->gameObject()));
  }
  for (const auto& [key, row] : m_SortedTransfromList) m_TransformList.push_back(row);
}

void DoubleEndTransformQueue::ClearGrid() {
  if (!m_ParentGrid) return;
  // Hidden rows stay children of the grid, so the next fillRows finds them by position and shows
  // them again.
  for (engine::Transform* child : m_ParentGrid->transform().children()) child->gameObject().setActive(false);
}

void DoubleEndTransformQueue::DestroyChildren() {
  if (!m_ParentGrid) return;
  engine::Transform& parent = m_ParentGrid->transform();
  while (parent.childCount() > 0) {
    GameObject& row = parent.child(0)->gameObject();
    row.transform().setParent(nullptr);
    engine::destroy(row);
  }
}

// --- scrolling ---

Vector3 DoubleEndTransformQueue::constrainOffset() const {
  if (!m_ScrollPanel) return {};
  // The content is measured in the panel's space; movement across the scroll direction is then
  // dropped from the result.
  const engine::Bounds b = engine::ui::calculateBounds(m_ScrollPanel->transform(), transform());
  Vector3 offset = m_ScrollPanel->calculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
  (vertical() ? offset.x : offset.y) = 0;
  return offset;
}

void DoubleEndTransformQueue::Update() {
  if (!m_ScrollPanel) return;
  // Pulled past an end: the content springs back on release, and no row may move meanwhile.
  if (constrainOffset().sqrMagnitude() > 0.1f && (m_HeadIndex < 1 || m_TailIndex >= m_MaxNoOfItems - 1)) return;
  m_CurrentPanelPostion = m_ScrollPanel->transform().localPosition();
  // Last minus current, so the sign is opposite to the panel's motion: content moving up, or to
  // the left when horizontal, gives −1 for vertical and 1 for horizontal.
  m_CurrentPanelVelocity = m_LastPanelPosition - m_CurrentPanelPostion;
  // Runs before m_IsUpdateValid is tested, so a change it makes to that flag counts in the same
  // frame.
  if (IsQueueUpdateValid) IsQueueUpdateValid(m_HeadIndex, m_TailIndex, *this);
  const float along = vertical() ? m_CurrentPanelVelocity.y : m_CurrentPanelVelocity.x;
  if (m_IsUpdateValid && std::abs(along) > 0.1f) UpdateQueue(along > 0.1f ? 1 : -1);
  // The early return above skips this, so the next movement measured also covers the frames in
  // between unless RestrictMovement has synchronised the positions.
  m_LastPanelPosition = m_CurrentPanelPostion;
}

void DoubleEndTransformQueue::RestrictMovement() {
  if (!m_ScrollPanel) return;
  // Synchronises both positions, so the drag just finished is not counted again as movement in the
  // next Update.
  m_CurrentPanelPostion = m_LastPanelPosition = m_ScrollPanel->transform().localPosition();
  const Vector3 offset = constrainOffset();
  if (offset.sqrMagnitude() <= 0.1f) return;
  const Vector3 target = m_CurrentPanelPostion + offset;
  // The target is rounded to whole units: 200.4 with an offset of 30.3 becomes 231.
  engine::ui::SpringPanel::begin(*m_ScrollPanel, {std::nearbyint(target.x), std::nearbyint(target.y), target.z}, kSpringStrength);
}

// A missing node, panel or widget reads as not visible, which UpdateQueue takes as leave to
// recycle the row.
bool DoubleEndTransformQueue::IsVisible(const GameObject* node) const {
  if (!node || !m_ScrollPanel) return false;
  Handle<engine::ui::Widget> widget = node->getComponentInChildren<engine::ui::Widget>(true);
  return widget && m_ScrollPanel->isVisible(*widget);
}

// Moves at most one row per call, and only when the end being scrolled away from is out of view.
void DoubleEndTransformQueue::UpdateQueue(int movementDirection) {
  if (m_TransformList.empty()) return;
  if (movementDirection == 1) {
    if (vertical() ? !IsVisible(GetTailTransform()) : !IsVisible(GetHeadTransform())) vertical() ? PushToFront() : PushToEnd();
  } else if (movementDirection == -1) {
    if (vertical() ? !IsVisible(GetHeadTransform()) : !IsVisible(GetTailTransform())) vertical() ? PushToEnd() : PushToFront();
  }
}

// Gives 0 for a row without a TableRow or widget, so such a row adds nothing to the spacing.
float DoubleEndTransformQueue::heightOf(const GameObject& row) {
  Handle<TableRow> r = row.getComponent<TableRow>();
  return r && r->widget ? float(r->widget->height()) : 0;
}

// Takes the head row, gives it the item after the tail and places it behind the tail. With 50
// items and the queue at 3 to 12, the indices become 4 and 13, and the row that showed item 3 now
// shows item 13.
void DoubleEndTransformQueue::PushToEnd() {
  const int oldHead = m_HeadIndex, oldTail = m_TailIndex;
  ++m_HeadIndex;
  ++m_TailIndex;
  if (!m_InfiniteScroll && m_TailIndex >= m_MaxNoOfItems) {
    m_TailIndex = m_MaxNoOfItems - 1;
    // At the end the indices are pulled back and no row moves: with 10 items and the queue at 0 to
    // 9, the tail returns to 9 and the head to 0 + (9 − 9) = 0.
    m_HeadIndex = oldHead + (m_MaxNoOfItems - 1 - oldTail);
    return;
  }
  GameObject* tail = GetTailTransform();
  if (!tail) return;
  Handle<GameObject> moved = PopHeadTransform();
  if (!moved) return;
  // Raised before the placement, because new content can change the row's height, which is read
  // below.
  OnTableRowUpdate.raise(m_TailIndex, *moved);
  const Vector3 at = tail->transform().localPosition();
  // Half of each height separates the two rows: a tail at y = −400 of height 100 and a moved row
  // of height 60 give −400 − 50 − 30 = −480. Horizontal rows use the fixed cell width instead.
  moved->transform().setLocalPosition(vertical() ? at - Vector3{0, heightOf(*tail) * 0.5f + heightOf(*moved) * 0.5f, 0}
                                                 : at + Vector3{m_CellOffset.x, 0, 0});
  m_TransformList.push_back(moved);
}

// The mirror of PushToEnd: the tail row takes the item before the head and goes in front of it.
void DoubleEndTransformQueue::PushToFront() {
  const int oldHead = m_HeadIndex, oldTail = m_TailIndex;
  --m_HeadIndex;
  --m_TailIndex;
  if (!m_InfiniteScroll && m_HeadIndex < 0) {
    m_HeadIndex = 0;
    // Keeps the span between the ends: a queue at 0 to 9 that cannot go lower stays at 0 and 9 − 0
    // = 9.
    m_TailIndex = oldTail - oldHead;
    return;
  }
  GameObject* head = GetHeadTransform();
  if (!head) return;
  Handle<GameObject> moved = PopTailTransform();
  if (!moved) return;
  OnTableRowUpdate.raise(m_HeadIndex, *moved);
  const Vector3 at = head->transform().localPosition();
  moved->transform().setLocalPosition(vertical() ? at + Vector3{0, heightOf(*head) * 0.5f + heightOf(*moved) * 0.5f, 0}
                                                 : at - Vector3{m_CellOffset.x, 0, 0});
  m_TransformList.push_front(moved);
}

// --- the queue's ends ---

GameObject* DoubleEndTransformQueue::GetHeadTransform() const {
  return m_TransformList.empty() ? nullptr : m_TransformList.front().get();
}

GameObject* DoubleEndTransformQueue::GetTailTransform() const {
  return m_TransformList.empty() ? nullptr : m_TransformList.back().get();
}

Handle<GameObject> DoubleEndTransformQueue::PopHeadTransform() {
  if (m_TransformList.empty()) return {};
  Handle<GameObject> row = m_TransformList.front();
  m_TransformList.pop_front();
  return row;
}

Handle<GameObject> DoubleEndTransformQueue::PopTailTransform() {
  if (m_TransformList.empty()) return {};
  Handle<GameObject> row = m_TransformList.back();
  m_TransformList.pop_back();
  return row;
}

void DoubleEndTransformQueue::onRowClick(GameObject& row) {
  // The item is read from the row at tap time, since a recycled row shows different items while
  // its click handler stays the same.
  if (Handle<TableRow> r = row.getComponent<TableRow>()) OnTableRowClicked.raise(r->itemDataIndex);
}

}  // namespace quenbrook::lists
