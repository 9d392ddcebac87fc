/*
 * Turns a widget's size, pivot and transform into the rectangle that drawing, anchors and bounds
 * are computed from. The public size and pivot setters and the anchor update all end in resize,
 * which stores the size, refits the box collider and then reports the change. Anchors run the
 * other way: updateAnchors works out the sides in the parent's space, lets applyAnchors move those
 * that have a target, and converts the result back into a size and a local position. The functions
 * at the end measure a whole subtree of widgets and carry a point from one camera's view to
 * another's.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/ui/Panel.h"

namespace engine::ui {

Vector2 pivotOffsetOf(Pivot pivot) {
  switch (pivot) {
    case Pivot::TopLeft: return {0, 1};
    case Pivot::Top: return {0.5f, 1};
    case Pivot::TopRight: return {1, 1};
    case Pivot::Left: return {0, 0.5f};
    case Pivot::Center: return {0.5f, 0.5f};
    case Pivot::Right: return {1, 0.5f};
    case Pivot::BottomLeft: return {0, 0};
    case Pivot::Bottom: return {0.5f, 0};
    case Pivot::BottomRight: return {1, 0};
  }
  // Reached only by a value outside the enum, which is treated as Center.
  return {0.5f, 0.5f};
}

// A widget wins over a panel on the same object. With neither, all four corners are the object's
// position, so an anchor's relative part makes no difference there and only its absolute offset
// moves the side.
Corners worldRectOf(const GameObject& target) {
  if (Handle<Widget> widget = target.getComponent<Widget>()) return widget->worldCorners();
  if (Handle<Panel> panel = target.getComponent<Panel>()) return panel->worldCorners();
  Corners corners;
  corners.fill(target.transform().position());
  return corners;
}

// --- size ---

void Widget::setWidth(int width) {
  // Clamped before the ratio is applied, so a negative width gives a height of 0 as well. Only the
  // BasedOnWidth lock touches the height here: with a ratio of 2, a width of 101 gives 50.5,
  // rounded to 51.
  width = std::max(width, 0);
  int height = height_;
  if (aspectLock_ == AspectLock::BasedOnWidth) height = int(std::lround(width / aspectRatio_));
  resize(width, height);
}

void Widget::setHeight(int height) {
  height = std::max(height, 0);
  int width = width_;
  if (aspectLock_ == AspectLock::BasedOnHeight) width = int(std::lround(height * aspectRatio_));
  resize(width, height);
}

// Under a lock only the side it is based on is read; the other argument is ignored and derived
// again from the ratio.
void Widget::setSize(int width, int height) {
  if (aspectLock_ == AspectLock::BasedOnWidth)
    setWidth(width);
  else if (aspectLock_ == AspectLock::BasedOnHeight)
    setHeight(height);
  else
    resize(std::max(width, 0), std::max(height, 0));
}

void Widget::setAspectLock(AspectLock lock, float ratio) {
  aspectLock_ = lock;
  // The floor keeps the division in setWidth away from zero. Setting the driving side to its
  // present length below then brings the other side into line at once.
  aspectRatio_ = std::max(ratio, 1e-6f);
  if (lock == AspectLock::BasedOnWidth) setWidth(width_);
  if (lock == AspectLock::BasedOnHeight) setHeight(height_);
}

// The object stays where it is and the rectangle shifts around it, so world corners change even
// though the size does not.
void Widget::setPivot(Pivot pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  DrawChanges::mark();
  resize(width_, height_);  // the collider's centre moves with it
}

// Takes the size as given, without the aspect lock, which the setters have already applied.
void Widget::resize(int width, int height) {
  const bool changed = width != width_ || height != height_;
  if (changed) DrawChanges::mark();
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Done even when the size is unchanged, because setPivot relies on it. The collider's centre is
  // measured from the pivot: a 100 by 40 widget with pivot TopLeft (0, 1) gets the centre (50,
  // -20). A 3D box keeps its own z centre and depth.
  if (autoResizeBoxCollider) {
    const Vector2 p = pivotOffset();
    const Vector2 centre{(0.5f - p.x) * float(width_), (0.5f - p.y) * float(height_)};
    if (Handle<BoxCollider> box = getComponent<BoxCollider>()) {
      box->center = {centre.x, centre.y, box->center.z};
      box->size = {float(width_), float(height_), box->size.z};
    }
    if (Handle<BoxCollider2D> box = getComponent<BoxCollider2D>()) {
      box->offset = centre;
      box->size = {float(width_), float(height_)};
    }
  }
  // The hook and the handlers run only for a real change of size, after the new size and collider
  // are in place, so they read the final values.
  if (!changed) return;
  sizeChanged();
  for (auto& handler : onSizeChanged.handlers()) handler();
}

// --- alpha and panel ---

float Widget::finalAlpha() const { return alphaAbove(gameObject()); }

Color Widget::drawColor() const {
  Color c = color_;
  c.a = finalAlpha();
  return c;
}

Panel* Widget::panel() const { return getComponentInParent<Panel>(true).get(); }

// --- corners ---

Corners Widget::localCorners() const {
  const Vector2 p = pivotOffset();
  // The pivot is the local origin: at 100 by 100 with pivot Center, both axes run from -50 to 50.
  const float x0 = -p.x * float(width_), y0 = -p.y * float(height_);
  const float x1 = x0 + float(width_), y1 = y0 + float(height_);
  return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

Corners Widget::worldCorners() const {
  Corners corners = localCorners();
  for (Vector3& c : corners) c = transform().transformPoint(c);
  return corners;
}

Vector3 Widget::worldCenter() const {
  const Corners c = worldCorners();
  // The midpoint of two opposite corners, so it holds for any pivot and for a rotated widget.
  return (c[0] + c[2]) * 0.5f;
}

// --- anchors ---

void Widget::setAnchor(Handle<GameObject> target, int left, int bottom, int right, int top) {
  leftAnchor = {target, 0, left};
  bottomAnchor = {target, 0, bottom};
  rightAnchor = {target, 1, right};
  topAnchor = {target, 1, top};
}

bool Widget::isAnchored() const {
  return leftAnchor.target || bottomAnchor.target || rightAnchor.target || topAnchor.target;
}

void Widget::LateUpdate() { updateAnchors(); }

void applyAnchors(const Transform* space, const Anchor& left, const Anchor& bottom, const Anchor& right, const Anchor& top,
                  Sides& sides) {
  auto toSpace = [space](Vector3 world) { return space ? space->inverseTransformPoint(world) : world; };
  // Sides usually share one target: its rectangle is looked up once.
  const GameObject* cached = nullptr;
  Vector3 lo, hi;
  // Sides without a target return before anything is read, leaving the caller's value in place.
  // The cache holds just the latest target, so sides that alternate between targets look their
  // rectangles up again.
  auto side = [&](const Anchor& anchor, bool horizontal, float& value) {
    const GameObject* target = anchor.target.get();
    if (!target) return;
    if (target != cached) {
      const Corners world = worldRectOf(*target);
      lo = toSpace(world[0]);
      hi = toSpace(world[2]);
      cached = target;
    }
    const float from = horizontal ? lo.x : lo.y, to = horizontal ? hi.x : hi.y;
    // Example: a target spanning 0 to 200 with relative 1 and absolute -80 puts the side at 120.
    value = from + (to - from) * anchor.relative + float(anchor.absolute);
  };
  side(left, true, sides.left);
  side(right, true, sides.right);
  side(bottom, false, sides.bottom);
  side(top, false, sides.top);
}

// Sides without a target start from the present rectangle, so anchoring only the right side
// stretches the widget while its left edge stays.
void Widget::updateAnchors() {
  if (!isAnchored()) return;
  // The sides in the parent's space, where the object's local position lives (the widget's
  // own scale and rotation are taken as identity, as anchored widgets have them).
  const Vector3 position = transform().localPosition();
  const Vector2 p = pivotOffset();
  Sides sides;
  sides.left = position.x - p.x * float(width_);
  sides.bottom = position.y - p.y * float(height_);
  sides.right = sides.left + float(width_);
  sides.top = sides.bottom + float(height_);
  applyAnchors(transform().parent(), leftAnchor, bottomAnchor, rightAnchor, topAnchor, sides);

  const int w = int(std::lround(sides.right - sides.left)), h = int(std::lround(sides.top - sides.bottom));
  // Calls resize directly, so anchors override the aspect lock. Sides that have crossed give a
  // size of 0.
  resize(std::max(w, 0), std::max(h, 0));
  // Uses the size just stored, which keeps the left and bottom edges exact after rounding: left
  // 10, width 100 and pivot Center give x = 60.
  transform().setLocalPosition({sides.left + p.x * float(width_), sides.bottom + p.y * float(height_), position.z});
}

void Widget::updateAnchorsInChildren(GameObject& top) {
  for (Handle<Widget>& widget : top.getComponentsInChildren<Widget>()) widget->updateAnchors();
}

// --- the rest ---

void Widget::makePixelPerfect() {
  Vector3 p = transform().localPosition();
  transform().setLocalPosition({std::round(p.x), std::round(p.y), p.z});
}

void Widget::fill(std::vector<Vector3>&, std::vector<Vector2>&, std::vector<Color>&) const {}

// Each array gains four entries in the same corner order, so one index means the same vertex in
// all three.
void Widget::addQuad(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors, Vector2 min,
                     Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
  vertices.insert(vertices.end(), {Vector3{min.x, min.y, 0}, Vector3{min.x, max.y, 0}, Vector3{max.x, max.y, 0},
                                   Vector3{max.x, min.y, 0}});
  uvs.insert(uvs.end(), {uvMin, Vector2{uvMin.x, uvMax.y}, uvMax, Vector2{uvMax.x, uvMin.y}});
  colors.insert(colors.end(), 4, color);
}

namespace {

// The widgets getComponentsInChildren<Widget> would list, in its order, without the list: a
// scroll view measures its content every frame it moves.
template <class Visit>
void visitWidgetsBelow(const GameObject& object, bool includeInactive, Visit& visit) {
  // An inactive object ends the walk for its whole branch, since nothing below it can be active in
  // the hierarchy.
  if (!includeInactive && !object.activeInHierarchy()) return;
  for (size_t i = 1; i < object.componentCount(); ++i)
    if (const auto* widget = dynamic_cast<const Widget*>(object.component(i))) visit(*widget);
  for (const Transform* child : object.transform().children()) visitWidgetsBelow(child->gameObject(), includeInactive, visit);
}

}  // namespace

Bounds calculateBounds(const Transform& relativeTo, const Transform& content, bool includeInactive) {
  bool any = false;
  Bounds bounds;
  auto take = [&](const Widget& widget) {
    for (Vector3 corner : widget.worldCorners()) {
      const Vector3 local = relativeTo.inverseTransformPoint(corner);
      // The first corner seeds the box; growing a default box instead could pull in a point that
      // no widget covers.
      if (!any) bounds = Bounds::fromCenterSize(local, {});
      bounds.encapsulate(local);
      any = true;
    }
  };
  visitWidgetsBelow(content.gameObject(), includeInactive, take);
  if (!any) bounds = Bounds::fromCenterSize(relativeTo.inverseTransformPoint(content.position()), {});
  return bounds;
}

void placeOver(Transform& overlay, Vector3 targetWorld, const Camera& targetCamera, const Camera& overlayCamera) {
  Vector3 screen = targetCamera.worldToScreenPoint(targetWorld);
  // Drops the depth seen by the target's camera, which means nothing to the overlay's camera.
  screen.z = 0;
  Vector3 world = overlayCamera.screenToWorldPoint(screen);
  world.z = overlay.position().z;
  overlay.setPosition(world);
}

}  // namespace engine::ui
