/*
 * Each event looks up its scroll view anew, so a row with scrollView unset can change lists; when
 * none is found, the event does nothing.
 */
#include "engine/ui/DragScrollView.h"

#include "engine/ui/ScrollView.h"

namespace engine::ui {

ScrollView* DragScrollView::target() const {
  if (ScrollView* set = scrollView.get()) return set;
  return getComponentInParent<ScrollView>(true).get();
}

void DragScrollView::OnPress(bool pressed) {
  if (ScrollView* view = target()) view->press(pressed);
}

void DragScrollView::OnDragStart() {
  if (ScrollView* view = target()) view->beginDrag();
}

void DragScrollView::OnDrag(Vector2 delta) {
  if (ScrollView* view = target()) view->drag(delta);
}

}  // namespace engine::ui
