/*
 * Steps a strip of pooled items sideways, one item width at a time. The timed routine and a
 * finished drag both go through ShowNext or ShowPrevious to show, which records and reports the
 * index, and then to position, which moves the item and the panel. mCurrentShownImgPos is the
 * running position of the shown item, and the panel is sent to its negative. Populate has to come
 * first: it sets the item count and schedules the reset that reads the starting position.
 */
#include "ui/lists/QBAutoScrollCarousel.h"

#include "engine/anim/Actions.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"

namespace quenbrook::lists {
namespace {

constexpr const char* kRoutine = "AutoScroll";
// After the grid has laid its rows out.
constexpr float kResetDelay = 0.003f;

}  // namespace

QBAutoScrollCarousel::QBAutoScrollCarousel() {
  // Populate invokes the reset by this name, so the two strings must match.
  registerOperation("ResetScrollPosition", &QBAutoScrollCarousel::ResetScrollPosition);
}

void QBAutoScrollCarousel::addListeners() {
  // Start and Populate both call this, in either order, and a second subscription would run each
  // callback twice. The flag is set only once there is a grid, so a call made too early can be
  // repeated.
  if (listening_ || !mScrollView) return;
  listening_ = true;
  const engine::Handle<QBAutoScrollCarousel> self = engine::handleOf(*this);
  mScrollView->OnRowUpdate.add([self](int index, QBPoolableGridItem& item) {
    if (self && self->_onUpdate) self->_onUpdate(index, item);
  });
  if (engine::ui::ScrollView* view = mScrollView->ScrollView.get()) {
    view->onDragStarted.add([self] {
      if (self) self->restartAutoScroll();
    });
    view->onDragFinished.add([self] {
      if (self) self->OnDragFinished();
    });
  }
}

bool QBAutoScrollCarousel::horizontal() const {
  const engine::ui::ScrollView* view = mScrollView ? mScrollView->ScrollView.get() : nullptr;
  return view && view->movement == engine::ui::ScrollView::Movement::Horizontal;
}

void QBAutoScrollCarousel::Populate(int numItems, float height, float width, UpdateCallback onUpdate,
                                    std::function<void(int index)> onScrollIndexChanged) {
  // Populate may run before Start, so the row listener is attached here, ahead of the grid's own
  // Populate, to catch the rows it binds.
  addListeners();
  mCurrentShownIndex = 0;
  mTotalScrollItems = numItems;
  _onUpdate = std::move(onUpdate);
  OnScrollIndexChanged = std::move(onScrollIndexChanged);
  if (mScrollView) mScrollView->Populate(numItems, 0, false, height, width);
  invoke("ResetScrollPosition", kResetDelay);
  if (mAutoScrollDuration > 0) restartAutoScroll();
}

void QBAutoScrollCarousel::ResetScrollPosition() {
  if (!mScrollView) return;
  if (engine::ui::ScrollView* view = mScrollView->ScrollView.get()) view->resetPosition();
  // Item 0's laid-out position is the origin that later steps add to; with no row 0 the former
  // value stays.
  if (QBPoolableGrid::Item first = mScrollView->GetRow(0)) mCurrentShownImgPos = first->transform().localPosition();
}

void QBAutoScrollCarousel::restartAutoScroll() {
  if (mTotalScrollItems < 2 || mAutoScrollDuration <= 0) return;
  // The old routine is stopped first, so there is one wait at a time and not two stepping the
  // strip.
  stopRoutine(kRoutine);
  startRoutine(autoScroll(), kRoutine);
}

engine::Routine QBAutoScrollCarousel::autoScroll() {
  for (;;) {
    co_await engine::waitSeconds(mAutoScrollDuration);
    ShowNext(true);
  }
}

void QBAutoScrollCarousel::OnDragFinished() {
  if (!horizontal()) return;
  // A swipe to the left brings the next item in.
  if (mScrollView->ScrollView->lastDragDelta().x < 0)
    ShowNext(false);
  else
    ShowPrevious();
}

void QBAutoScrollCarousel::ShowNext(bool automatic) {
  // With 4 items, the step after index 3 goes to 0; ShowPrevious mirrors this, from 0 to 3.
  const int index = mCurrentShownIndex + 1 >= mTotalScrollItems ? 0 : mCurrentShownIndex + 1;
  show(index, true, automatic);
}

void QBAutoScrollCarousel::ShowPrevious() {
  const int index = mCurrentShownIndex - 1 < 0 ? mTotalScrollItems - 1 : mCurrentShownIndex - 1;
  show(index, false, false);
}

void QBAutoScrollCarousel::show(int index, bool next, bool automatic) {
  // Stored before the callback, so an owner reading the field there sees the new index. Index and
  // callback advance even when position then declines to move.
  mCurrentShownIndex = index;
  if (OnScrollIndexChanged) OnScrollIndexChanged(index);
  if (!mScrollView) return;
  if (QBPoolableGrid::Item item = mScrollView->GetRow(index)) position(*item, next, automatic);
}

void QBAutoScrollCarousel::position(QBPoolableGridItem& item, bool next, bool automatic) {
  engine::ui::ScrollView* view = mScrollView->ScrollView.get();
  if (mAutoScrollDuration <= 0 || isScrolling || (view && view->isDragging())) {
    restartAutoScroll();
    return;
  }
  engine::ui::Panel* panel = view ? view->panel() : nullptr;
  // This exit comes before isScrolling is set; set any earlier, the flag would stay on with no
  // slide to clear it, and block later steps.
  if (!horizontal() || !panel) return;
  isScrolling = true;
  const float width = float(item.Width());
  // With items 720 wide and the shown one at x 0, next puts the item at 720 and the panel target
  // at -720; a following previous goes back to 0. Placing by running position, not by index, is
  // what lets item 0 appear to the right of the last one.
  mCurrentShownImgPos.x += next ? width : -width;
  item.transform().setLocalPosition(mCurrentShownImgPos);
  const engine::Vector3 target = -mCurrentShownImgPos;
  // The clip offset moves against the panel, as in every scroll, so the view stays where it
  // is on screen and the strip slides through it.
  if (automatic) {
    const engine::Handle<QBAutoScrollCarousel> self = engine::handleOf(*this);
    const engine::Handle<engine::ui::Panel> moved = engine::handleOf(*panel);
    // Position plus clip offset is held constant during the slide. From 0 and 0, a panel halfway
    // to -720 is at -360 and its clip offset at 360.
    const float sum = panel->transform().localPosition().x + panel->clipOffset().x;
    step_ = engine::anim::moveLocalX(panel->transform(), target.x, kStepSeconds)
                .onUpdate([moved, sum] {
                  if (moved) moved->setClipOffset({sum - moved->transform().localPosition().x, moved->clipOffset().y});
                })
                .onComplete([self] {
                  if (self) self->isScrolling = false;
                });
    return;
  }
  // The swipe's own spring and coast would carry the panel off the item again.
  view->stopMomentum();
  if (engine::Handle<engine::ui::SpringPanel> spring = panel->getComponent<engine::ui::SpringPanel>())
    spring->setEnabled(false);
  // movePanel is given a difference, not a position: a swipe that left the panel at -650 with a
  // target of -720 moves it by -70.
  engine::ui::ScrollView::movePanel(*panel, target - panel->transform().localPosition());
  isScrolling = false;
}

void QBAutoScrollCarousel::OnDisable() {
  // Killed before the panel is zeroed, so the slide can't move it again. isScrolling is cleared by
  // hand below, as a slide cut short must not leave it set.
  step_.kill();
  if (mScrollView && mScrollView->ScrollView)
    if (engine::ui::Panel* panel = mScrollView->ScrollView->panel()) {
      panel->transform().setLocalPosition({0, 0, 0});
      panel->setClipOffset({0, 0});
    }
  stopRoutine(kRoutine);
  isScrolling = false;
}

}  // namespace quenbrook::lists
