/*
 * Turns scroll motion into recycling steps. Dragged frames arrive through Update, coasting frames
 * through a subscription held while the list is enabled, and both end in UpdateMovement. That
 * method compares the panel's position with the one stored at the last check and hands a direction
 * to the subclass.
 */
#include "ui/lists/RecyclingList.h"

#include "ui/lists/ScrollViewExtensions.h"

namespace quenbrook::lists {

void RecyclingList::OnEnable() {
  subscribedView_ = ScrollView;
  if (engine::ui::ScrollView* view = subscribedView_.get())
    momentumHandler_ = view->onMomentumMove.add([list = engine::handleOf(*this)] {
      // The callback holds a handle rather than this, so a notification that comes after the list
      // is gone does nothing.
      if (list) list->UpdateMovement();
    });
}

void RecyclingList::OnDisable() {
  // Uses the view remembered by OnEnable, because the public ScrollView may have been reassigned
  // since.
  if (engine::ui::ScrollView* view = subscribedView_.get()) view->onMomentumMove.remove(momentumHandler_);
  subscribedView_ = {};
  momentumHandler_ = 0;
}

void RecyclingList::Update() {
  if (ScrollView && ScrollView->isDragging()) UpdateMovement();
}

engine::ui::Panel* RecyclingList::panel() const { return ScrollViewExtensions::GetPanel(ScrollView.get()); }

float RecyclingList::viewSize(bool horizontal) const {
  const engine::ui::Panel* p = panel();
  if (!p) return 0;
  const engine::Vector4 region = p->finalClipRegion();
  return horizontal ? region.z : region.w;
}

void RecyclingList::RecordCorners() {
  if (const engine::ui::Panel* p = panel()) {
    const engine::ui::Corners corners = p->localCorners();
    BottomLeftCorner = corners[0];
    TopRightCorner = corners[2];
  }
}

void RecyclingList::UpdateMovement() {
  const engine::ui::Panel* p = panel();
  if (!p) return;
  currentPanelPostion = p->transform().localPosition();
  currentPanelVelocity = lastPanelPosition - currentPanelPostion;
  // From y = 10 to y = 4 this is 6, a positive step.
  const float along = vertical() ? currentPanelVelocity.y : currentPanelVelocity.x;
  if (along > 0.1f)
    HandleMovement(true);
  else if (along < -0.1f)
    HandleMovement(false);
  // Read afresh, so a shift made to the panel inside HandleMovement is not counted as movement at
  // the next check.
  lastPanelPosition = p->transform().localPosition();
}

}  // namespace quenbrook::lists
