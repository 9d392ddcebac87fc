#pragma once
// A double-ended recycling table: a long list of rows of varying height (or a strip of
// columns) in a scroll view, shown with a small fixed set of row objects. The toolkit's table
// lays the rows out once; from then on the rows are a queue in display order, and while the
// content scrolls the row that left the view at one end is filled for the next data index and
// put at the other end, next to the row there, one row per frame at most.
//
// Guarantees:
// - The k-th row of the queue shows data index m_HeadIndex + k. Without m_InfiniteScroll the
//   indices stay within 0 .. m_MaxNoOfItems − 1: a push past an end moves no row.
// - While the content is pulled past an end of the data no row moves and no position is
//   recorded; when a drag ends the component springs the content back inside the panel.
// - The queue rebuild orders the rows by their place along the axis, rows at one place by
//   sibling order, so it never refuses a row.
// - A populate asked for before the component woke runs when it starts.
// Main thread only.
//
//   queue->OnTableRowUpdate.add([&](int index, engine::GameObject& row) { bind(row, messages[index]); });
//   queue->PopulateParentGrid(int(messages.size()), 0, false);
#include <functional>
#include <list>
#include <map>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Table.h"

namespace quenbrook::lists {

// A row of the table: its widget spaces the rows of a vertical queue, taps report itemDataIndex.
class TableRow : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Widget> widget;
  engine::Handle<engine::ui::Label> label;
  int itemDataIndex = 0;
  engine::Handle<engine::Collider> collider;

 protected:
  void Start() override { collider = getComponent<engine::Collider>(); }
};

class DoubleEndTransformQueue : public engine::Behaviour {
 public:
  enum class Movement { Vertical = 0, Horizontal = 1 };
  // Keys largest first.
  struct FloatComparer {
    bool operator()(float x, float y) const { return y < x; }
  };
  using SortedRows = std::multimap<float, engine::Handle<engine::GameObject>, std::function<bool(float, float)>>;

  engine::Vector2 m_CellOffset;
  Movement m_MovementDirection = Movement::Vertical;
  engine::Handle<engine::GameObject> m_ParentGrid;
  engine::Handle<engine::ui::Panel> m_ScrollPanel;
  engine::Handle<engine::GameObject> rowTemplate;
  int m_MaxRows = 0;
  bool m_IsUpdateValid = true;
  bool m_InfiniteScroll = false;
  engine::Event<int, engine::GameObject&> OnTableRowUpdate;
  engine::Event<int> OnTableRowClicked;
  engine::Event<> OnTableUpdateDone;
  std::function<void(int head, int tail, DoubleEndTransformQueue& queue)> IsQueueUpdateValid;
  engine::Handle<engine::ui::Table> m_Table;
  engine::Handle<engine::ui::ScrollView> scrollView;
  SortedRows m_SortedTransfromList;
  std::list<engine::Handle<engine::GameObject>> m_TransformList;
  engine::Vector3 m_CurrentPanelPostion, m_LastPanelPosition, m_CurrentPanelVelocity;
  int m_HeadIndex = 0, m_TailIndex = 0;
  int m_MaxNoOfItems = 0;
  int m_MaxRowsAllowed = 10;
  int m_UniquecellName = 1;

  // forceMaxRowValue of 1 or more sets the row count, else min(data, m_MaxRowsAllowed).
  void PopulateParentGrid(int maxNoOfItems, int forceMaxRowValue, bool resizeItems);
  // As a populate, but keeps the scroll position: rows go 100 apart from the current top row.
  void RefreshGrid(int maxNoOfItems, int forceMaxRowValue, bool resizeItems);
  void ScrollTableToIndex(int index, int maxNoOfItems, int forceMaxRowValue, bool resizeItems);
  void CenterOnItem(int index);
  // +1: the content moved down (or right); −1: up (or left). Anything else does nothing.
  void UpdateQueue(int movementDirection);
  void PushToEnd();
  void PushToFront();
  void AddTransfromToQueue(engine::GameObject& node);
  void RepositionElements();
  void ForceSortElementList() { RepositionElements(); }
  void PopulateSortedList(engine::GameObject& parent);
  void UpdateGridSize();
  void ClearGrid();
  void DestroyChildren();

  engine::GameObject* GetHeadTransform() const;
  engine::GameObject* GetTailTransform() const;
  engine::Handle<engine::GameObject> PopHeadTransform();
  engine::Handle<engine::GameObject> PopTailTransform();
  bool IsVisible(const engine::GameObject* node) const;
  // The drag-end step: springs the content back inside the panel when it is out.
  void RestrictMovement();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool vertical() const { return m_MovementDirection == Movement::Vertical; }
  // Steps 1 to 5 of a populate; false when it stopped.
  bool fillRows(int maxNoOfItems, int forceMaxRowValue, bool resizeItems);
  // What the panel must move to hold the rows, across the axis zeroed.
  engine::Vector3 constrainOffset() const;
  static float heightOf(const engine::GameObject& row);
  void onRowClick(engine::GameObject& row);

  bool pendingPopulate_ = false;
  int pendingItems_ = 0, pendingRows_ = 0;
  engine::Event<>::Id dragEnd_ = 0;
};

}  // namespace quenbrook::lists
