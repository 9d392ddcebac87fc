#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/SpringPanel.h"

namespace engine::ui {

Vector3 springDampen(Vector3& velocity, float strength, float dt) {
  if (dt <= 0) return {};
  if (strength <= 0) return velocity * dt;
  const float keep = std::exp(-strength * dt);
  const Vector3 displacement = velocity * ((1 - keep) / strength);
  velocity *= keep;
  return displacement;
}

float springLerp(float strength, float dt) { return dt <= 0 ? 0 : 1 - std::exp(-std::max(strength, 0.0f) * dt); }

Panel* ScrollView::panel() const { return getComponent<Panel>().get(); }

bool ScrollView::isMoving() const { return dragging_ || momentum_ != Vector3{} || springRunning(); }

bool ScrollView::springRunning() const {
  Handle<SpringPanel> spring = getComponent<SpringPanel>();
  return spring && spring->enabled();
}

Vector3 ScrollView::allowed(Vector3 v) const {
  switch (movement) {
    case Movement::Horizontal: return {v.x, 0, 0};
    case Movement::Vertical: return {0, v.y, 0};
    case Movement::Unrestricted: return {v.x, v.y, 0};
    case Movement::Custom: return {customMovement.x != 0 ? v.x : 0, customMovement.y != 0 ? v.y : 0, 0};
  }
  return {};
}

Vector3 ScrollView::predictedCoast() const {
  Vector3 velocity = momentum_ * (momentumAmount / 100);
  // Long enough for any coast to have died below kStopSpeed.
  return springDampen(velocity, kMomentumStrength, 60);
}

Bounds ScrollView::bounds() {
  if (!boundsValid_) {
    bounds_ = calculateBounds(transform(), transform());
    boundsValid_ = true;
  }
  return bounds_;
}

void ScrollView::movePanel(Panel& panel, Vector3 delta) {
  if (delta == Vector3{}) return;
  Transform& t = panel.transform();
  t.setLocalPosition(t.localPosition() + delta);
  // The handler runs inside setClipOffset, after the position already moved.
  panel.setClipOffset(panel.clipOffset() - Vector2{delta.x, delta.y});
}

void ScrollView::moveRelative(Vector3 delta) { move(allowed(delta)); }

void ScrollView::move(Vector3 delta) {
  if (Panel* p = panel()) movePanel(*p, delta);
}

Vector3 ScrollView::constrainOffset() {
  Panel* p = panel();
  if (!p || p->clipping == Panel::Clipping::None) return {};
  const Bounds b = bounds();
  const Vector3 offset = allowed(p->calculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y}));
  // Far down a long list a float is only good to a few hundredths of a unit.
  return offset.sqrMagnitude() > 0.01f ? offset : Vector3{};
}

bool ScrollView::restrictWithinBounds(bool instant) {
  Panel* p = panel();
  const Vector3 offset = constrainOffset();
  if (!p || offset == Vector3{}) return false;
  if (instant) {
    if (Handle<SpringPanel> spring = getComponent<SpringPanel>()) spring->setEnabled(false);
    move(offset);
  } else {
    SpringPanel::begin(*p, p->transform().localPosition() + offset, kRestrictStrength);
  }
  moving_ = true;
  return true;
}

// --- scrolling to a place ---

void ScrollView::setDragAmount(float x, float y, bool /*updateBars*/) {
  Panel* p = panel();
  if (!p) return;
  if (Handle<SpringPanel> spring = getComponent<SpringPanel>()) spring->setEnabled(false);
  momentum_ = {};
  const Bounds b = bounds();
  const Vector4 r = p->finalClipRegion();
  Vector2 half{r.z / 2, r.w / 2};
  if (p->clips()) half -= p->clipSoftness;
  const float viewW = 2 * half.x, viewH = 2 * half.y;
  const float contentW = b.size().x, contentH = b.size().y;
  // Where the content's left and top edges go, then how far that is from where they are.
  const float left = (r.x - half.x) - x * (contentW - viewW);
  const float top = (r.y + half.y) + y * (contentH - viewH);
  moveRelative({left - b.min().x, top - b.max().y, 0});
}

void ScrollView::scrollToPivot(Pivot pivot) {
  const Vector2 o = pivotOffsetOf(pivot);
  setDragAmount(o.x, 1 - o.y, false);
  setDragAmount(o.x, 1 - o.y, true);
}

void ScrollView::resetPosition() {
  if (!gameObject().activeInHierarchy()) return;
  invalidateBounds();
  scrollToPivot(contentPivot);
}

void ScrollView::resetPositionToTop() {
  if (gameObject().activeInHierarchy()) scrollToPivot(Pivot::Top);
}

float ScrollView::viewExtent(bool horizontal) const {
  const Panel* p = panel();
  if (!p) return 0;
  const Vector4 r = p->finalClipRegion();
  float size = std::nearbyint(horizontal ? r.z : r.w);  // halves go to the even neighbour
  if (std::fmod(size, 2.0f) != 0) size -= 1;
  float half = size / 2;
  if (p->clips()) half -= horizontal ? p->clipSoftness->x : p->clipSoftness->y;
  return 2 * half;
}

void ScrollView::resetPositionToBottom() {
  if (!gameObject().activeInHierarchy()) return;
  const Bounds b = bounds();
  invalidateBounds();
  scrollToPivot(b.size().y > viewExtent(false) ? Pivot::Bottom : contentPivot);
}

void ScrollView::resetPositionForPivot(Pivot pivot) {
  if (!gameObject().activeInHierarchy()) return;
  invalidateBounds();
  const Bounds b = bounds();
  const bool horizontal = pivot == Pivot::Left || pivot == Pivot::Right;
  const float extent = horizontal ? b.size().x : b.size().y;
  scrollToPivot(extent > viewExtent(horizontal) ? pivot : contentPivot);
}

void ScrollView::addImpulse(Vector3 velocity) {
  momentum_ += allowed(velocity);
  moving_ = true;
}

// --- the finger ---

void ScrollView::press(bool pressed) {
  if (pressed) {
    // A touch that stops a moving list is not a tap on the row under it.
    if (isMoving())
      if (EventSystem* events = EventSystem::current()) events->dropClicks();
    ++presses_;
    momentum_ = {};
    dragThisFrame_ = {};
    lastDrag_ = {};
    if (Handle<SpringPanel> spring = getComponent<SpringPanel>()) spring->setEnabled(false);
    return;
  }
  if (presses_ > 0) --presses_;
  if (presses_ > 0 || !dragging_) return;
  dragging_ = false;
  moving_ = true;
  if (restrictWithinPanel && restrictWithinBounds(false)) momentum_ = {};
  onDragFinished.raise();
}

void ScrollView::beginDrag() {
  if (dragging_ || presses_ == 0) return;
  dragging_ = true;
  moving_ = true;
  onDragStarted.raise();
}

void ScrollView::drag(Vector2 screenDelta) {
  if (!dragging_) return;
  // Screen pixels to UI pixels to the panel's own units.
  float scale = 1;
  if (const Root* root = Root::of(gameObject())) {
    const float rootScale = root->transform().lossyScale().x, panelScale = transform().lossyScale().x;
    scale = root->pixelSizeAdjustment() * (panelScale != 0 ? rootScale / panelScale : 1);
  }
  Vector3 delta = allowed({screenDelta.x * scale, screenDelta.y * scale, 0});  // what the content moves
  if (movement == Movement::Custom) delta = {delta.x * customMovement.x, delta.y * customMovement.y, 0};
  if (restrictWithinPanel) {
    // Past an end the content follows the finger at half speed.
    const Vector3 out = constrainOffset();
    if (out.x != 0) delta.x *= 0.5f;
    if (out.y != 0) delta.y *= 0.5f;
  }
  dragThisFrame_ += delta;
  move(delta);
}

void ScrollView::Update() {
  const float dt = Time::unscaledDeltaTime();
  if (dragging_) {
    if (dt > 0) momentum_ = dragThisFrame_ / dt;
    lastDrag_ = dragThisFrame_;
    dragThisFrame_ = {};
    return;
  }
  if (presses_ > 0) momentum_ = {};
  if (momentum_ != Vector3{}) {
    const float share = momentumAmount / 100;
    const Vector3 step = springDampen(momentum_, kMomentumStrength, dt) * share;
    if ((momentum_ * share).magnitude() < kStopSpeed) momentum_ = {};
    move(step);
    if (restrictWithinPanel && constrainOffset() != Vector3{}) {
      // Coasting past an end: the spring takes over.
      momentum_ = {};
      restrictWithinBounds(false);
    }
    onMomentumMove.raise();
  }
  if (moving_ && !isMoving()) {
    // Rows that moved or changed while it sprang (a wrap content culls and wraps them) may
    // leave the content out still: it springs again before it counts as stopped.
    if (restrictWithinPanel && restrictWithinBounds(false)) return;
    moving_ = false;
    onStoppedMoving.raise();
  }
}

void ScrollView::OnDisable() {
  presses_ = 0;
  dragging_ = false;
  moving_ = false;
  momentum_ = {};
}

}  // namespace engine::ui
