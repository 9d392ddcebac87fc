#pragma once
// Grid: lays its object's children out in cells of cellWidth x cellHeight, in sibling order
// (or by name), row after row (Horizontal: up to maxPerLine per row, 0 for one row) or column
// after column (Vertical). Cell (column c, row r) sits at x = c x cellWidth, y = -r x
// cellHeight, rows going down; the pivot then moves the whole block so that point of it is at
// the object's origin (top left: no move). z is kept.
//
// Guarantees: with hideInactive, inactive children take no cell and leave no gap. The name
// sort is stable (equal names keep sibling order), so a rebuild never swaps equal rows; the
// sibling order itself is never changed. A cell size of 0 (or less) lays out nothing.
// reposition() lays out at once; repositionNow asks for it in the next Update. The component
// lays out once when it starts. Main thread only.
//
//   auto grid = content->addComponent<engine::ui::Grid>();
//   grid->maxPerLine = 3;
//   grid->reposition();
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// The children a layout places, in the order it places them: sibling order or (byName) a
// stable sort by name; inactive ones left out when asked.
std::vector<Transform*> layoutChildren(const Transform& parent, bool hideInactive, bool byName);

class Grid : public Behaviour {
 public:
  enum class Arrangement { Horizontal, Vertical };
  enum class Sorting { None, Alphabetic };

  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 200, cellHeight = 200;
  int maxPerLine = 0;
  Pivot pivot = Pivot::TopLeft;
  bool hideInactive = false;
  Sorting sorting = Sorting::None;
  bool repositionNow = false;

  void reposition();
  std::vector<Transform*> childList() const;

 protected:
  void Start() override { reposition(); }
  void Update() override;
};

}  // namespace engine::ui
