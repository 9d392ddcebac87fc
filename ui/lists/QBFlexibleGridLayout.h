#pragma once
// Cells of different sizes (QBLayoutCell.h) laid out like text: left to right from the left
// edge of a line as wide as the screen, a new line when a cell no longer fits, and each cell
// under the nearest earlier cell that spans the point one unit right of its left edge, so
// short and tall cells pack into columns. The cells are the layout object's children, in
// sibling order.
//
// Guarantees:
// - A cell fits on a line when its width is at most the width left (less the horizontal gap);
//   a cell wider than a whole line still starts one and overflows to the right.
// - A cell with no earlier cell over its probe point (the first line, or a left edge in a gap)
//   takes the first line's y. A cell whose top-right point falls inside an earlier cell from
//   the one it went under to the one before it goes under the first such cell instead.
// - A full layout is quadratic in the cell count and runs on request (repositionNow, next
//   frame) or for a cell added at the start; a cell added at the end is placed alone.
// The geometry suits cells pivoted at their top centre. Main thread only.
//
//   layout->m_Padding = {8, 8, 0, 0};   // gaps across and down
//   layout->repositionNow = true;
#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "ui/lists/QBLayoutCell.h"

namespace quenbrook::lists {

class QBFlexibleGridLayout : public engine::Behaviour {
 public:
  engine::Vector2 m_Spacing{10, 10};  // kept with the layout; placement goes by m_Padding
  engine::Vector4 m_Padding{0, 0, 0, 0};  // x: gap between cells on a line, y: gap under a cell
  float MaxWidth = 0;                     // the line width: the screen's width in UI pixels
  bool repositionNow = false;
  float startXPos = 0, startYPos = 0;

  // Every cell, the first line at actualYPos.
  void RePositionChildren(float actualYPos);
  // After a cell moved to sibling newIndex: at the start, everything again from the line above
  // the cell after it; otherwise that cell alone, against the cells before it.
  void ReloadLayout(int newIndex, bool isAddingToStart);

 protected:
  void Awake() override { m_CachedTransform = &transform(); }
  void Start() override;
  void Update() override;

 private:
  void place(int index, float firstLineY);
  QBLayoutCell* cellAt(int index) const;

  engine::Transform* m_CachedTransform = nullptr;
};

}  // namespace quenbrook::lists
