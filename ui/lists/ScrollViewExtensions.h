#pragma once
// Operations the app's lists add to the toolkit's scroll view and label: the view's clipping
// panel, scrolling to the top, the bottom or a pivot (the content's own pivot when the content
// fits the view along that axis), and a label's text cut to its size with an ellipsis.
//
// The three scroll operations leave a scroll view that is not active in the scene alone, and
// every operation is nothing for an absent view or label. What "fits" means (the clip size
// rounded half to even, made even, less the soft clip) is the scroll view's own rule
// (ScrollView::viewExtent). Main thread only.
//
//   ScrollViewExtensions::ResetPositionToBottom(chatList);   // the newest message in view
//   ScrollViewExtensions::SetTextWithEllipsis(nameLabel, player.name);
#include <functional>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace quenbrook::lists {

struct ScrollViewExtensions {
  // The view's clipping panel, else the panel on the view's own object, else none.
  static engine::ui::Panel* GetPanel(const engine::ui::ScrollView* scrollView);
  static void ResetPositionToTop(engine::ui::ScrollView* scrollView);
  static void ResetPositionToBottom(engine::ui::ScrollView* scrollView);
  static void ResetPositionForPivot(engine::ui::ScrollView* scrollView, engine::ui::Pivot pivot);
  // Adds `handler` to every notification after which a paged view may show another page: the
  // drag finished, each coasting frame and the stop.
  static void OnPageMayChange(engine::ui::ScrollView* scrollView, const std::function<void()>& handler);
  // The label ends up holding the text as it fits its size: whole when it fits, else cut and
  // ending in the ellipsis. Its overflow is shrink-content afterwards.
  static void SetTextWithEllipsis(engine::ui::Label* label, std::string text);
};

}  // namespace quenbrook::lists
