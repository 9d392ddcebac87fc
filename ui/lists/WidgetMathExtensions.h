#pragma once
// Rectangle tests on toolkit widgets.
//
// RectOverlaps takes each widget's rectangle as the one whose corner is its object's local
// position and whose size is its width and height (the pivot is not applied), and answers true
// only when they share area: rectangles that merely touch do not overlap. Main thread only.
#include "engine/Transform.h"
#include "engine/ui/Widget.h"

namespace quenbrook::lists {

struct WidgetMathExtensions {
  static bool RectOverlaps(const engine::ui::Widget& widget1, const engine::ui::Widget& widget2) {
    const engine::Vector3 a = widget1.transform().localPosition(), b = widget2.transform().localPosition();
    const float aRight = a.x + float(widget1.width()), aTop = a.y + float(widget1.height());
    const float bRight = b.x + float(widget2.width()), bTop = b.y + float(widget2.height());
    return aRight > b.x && bRight > a.x && aTop > b.y && bTop > a.y;
  }
};

}  // namespace quenbrook::lists
