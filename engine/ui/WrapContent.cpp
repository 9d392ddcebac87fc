/*
 * Shows a long list with a fixed set of child rows by moving rows that fall behind the view to the
 * other end and giving them a new data index. One of the two sorts must run first: it finds the
 * scroll view and panel, hooks the panel's clip movement, collects the rows and lays them out from
 * index 0. From then on each clip move calls wrapContent, and a row's position alone tells its
 * index.
 */
#include "engine/ui/WrapContent.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

bool WrapContent::cacheScrollView() {
  scrollView_ = getComponentInParent<ScrollView>(true);
  panel_ = scrollView_ ? scrollView_->getComponent<Panel>() : Handle<Panel>();
  if (!panel_) return false;
  if (scrollView_->movement == ScrollView::Movement::Horizontal) {
    horizontal_ = true;
  } else if (scrollView_->movement == ScrollView::Movement::Vertical) {
    horizontal_ = false;
  } else {
    return false;
  }
  // The callback holds a handle rather than a bare pointer, so a clip move after this object is
  // gone does nothing.
  Handle<WrapContent> self = handleOf(*this);
  panel_->onClipMove = [self](Panel&) {
    if (self) self->wrapContent();
  };
  return true;
}

int WrapContent::realIndexOf(const Transform& row) const {
  if (itemSize <= 0) return 0;
  const Vector3 p = row.localPosition();
  // Vertical lists grow downwards, hence the sign: with itemSize 50, a row at y = -150 has index
  // 3.
  return int(std::lround(horizontal_ ? p.x / float(itemSize) : -p.y / float(itemSize)));
}

void WrapContent::sortBasedOnScrollMovement() {
  if (!cacheScrollView()) return;
  rows_ = layoutChildren(transform(), false, false);
  // Orders rows left to right or top to bottom; rows at the same place keep the order they were
  // collected in.
  std::stable_sort(rows_.begin(), rows_.end(), [this](Transform* a, Transform* b) {
    return horizontal_ ? a->localPosition().x < b->localPosition().x : a->localPosition().y > b->localPosition().y;
  });
  resetChildPositions();
}

void WrapContent::sortAlphabetically() {
  if (!cacheScrollView()) return;
  rows_ = layoutChildren(transform(), false, true);
  resetChildPositions();
}

void WrapContent::resetChildPositions() {
  if (itemSize <= 0) return;
  for (size_t i = 0; i < rows_.size(); ++i) {
    Transform& row = *rows_[i];
    const float along = float(i) * float(itemSize);
    const float z = row.localPosition().z;
    row.setLocalPosition(horizontal_ ? Vector3{along, 0, z} : Vector3{0, -along, z});
    const int index = int(i);
    if (inRange(index) && onInitializeItem) onInitializeItem(row.gameObject(), index, index);
  }
  wrapContent();
}

void WrapContent::wrapContent() {
  if (itemSize <= 0 || rows_.empty() || !panel_ || !scrollView_) return;
  const float span = float(itemSize) * float(rows_.size());
  const float half = span / 2;
  // The clip region in this object's space.
  const Corners world = panel_->worldCorners();
  const Vector3 lo = transform().inverseTransformPoint(world[0]), hi = transform().inverseTransformPoint(world[2]);
  const float centre = horizontal_ ? (lo.x + hi.x) / 2 : (lo.y + hi.y) / 2;
  const float viewHalf = std::abs(horizontal_ ? hi.x - lo.x : hi.y - lo.y) / 2;
  const EventSystem* events = EventSystem::current();
  const GameObject* pressed = events ? events->pressedObject().get() : nullptr;

  bool allInRange = true;
  for (size_t i = 0; i < rows_.size(); ++i) {
    Transform& row = *rows_[i];
    Vector3 p = row.localPosition();
    float& along = horizontal_ ? p.x : p.y;
    const float distance = along - centre;
    if (std::abs(distance) <= half) continue;
    // Whole spans back towards the centre, in one jump.
    const float jumps = std::ceil((std::abs(distance) - half) / span);
    // Example, vertical: five rows of 100 give a span of 500 and a half of 250. With the centre at
    // -700, a row at 0 is 700 away, jumps ceil(450 / 500) = 1 span to -500 and becomes index 5.
    along -= std::copysign(jumps * span, distance);
    const int index = int(std::lround(horizontal_ ? along / float(itemSize) : -along / float(itemSize)));
    // The new place lives only in the copy p, so a row with no data there stays where it was.
    if (!inRange(index)) {
      allInRange = false;
      continue;
    }
    row.setLocalPosition(p);
    if (onInitializeItem) onInitializeItem(row.gameObject(), int(i), index);
  }
  // Rows out of the data are hidden. Culling hides those out of the view too, but only away
  // from the ends: at an end every row counts in the content's bounds, so the spring back
  // lands on the true end however far the list was pulled past it.
  const bool cull = cullContent && allInRange;
  for (Transform* row : rows_) {
    const float along = horizontal_ ? row->localPosition().x : row->localPosition().y;
    const bool shown = inRange(realIndexOf(*row)) && (!cull || std::abs(along - centre) < viewHalf + float(itemSize));
    // A row that is pressed, or holds the pressed object, keeps its active state for now.
    const bool held = pressed && (pressed == &row->gameObject() || pressed->transform().isChildOf(*row));
    if (row->gameObject().activeSelf() != shown && !held) row->gameObject().setActive(shown);
  }
  // The view is held to its content only when some row had no data to move to, that is, near an
  // end.
  scrollView_->restrictWithinPanel = !allInRange;
  scrollView_->invalidateBounds();
}

}  // namespace engine::ui
