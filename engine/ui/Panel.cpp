#include "engine/ui/Panel.h"

#include <algorithm>
#include <vector>

#include "engine/Application.h"
#include "engine/ui/Root.h"

namespace engine::ui {

float alphaAbove(const GameObject& object) {
  // Each alpha, each panel and each parent moves the draw clock: while it reads the same, what
  // an object's walk up found still holds (a frame's drawing asks it again and again). Kept by
  // the object's handle slot, so a frame that asks again allocates nothing.
  struct Found {
    uint64_t at = 0;  // the draw clock when found (it starts at 1: 0 is never)
    float alpha = 1;
  };
  static std::vector<Found> found;
  const uint64_t now = DrawChanges::now();
  const size_t slot = object.handleId().index;
  if (slot < found.size() && found[slot].at == now) return found[slot].alpha;
  float alpha = 1;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (Handle<Widget> widget = t->gameObject().getComponent<Widget>()) alpha *= widget->alpha();
    if (Handle<Panel> panel = t->gameObject().getComponent<Panel>()) alpha *= panel->alpha();
  }
  if (slot >= found.size()) found.resize(slot + 1);
  found[slot] = {now, alpha};
  return alpha;
}

float Panel::finalAlpha() const { return alphaAbove(gameObject()); }

void Panel::setClipOffset(Vector2 offset) {
  if (offset == clipOffset_) return;
  clipOffset_ = offset;
  DrawChanges::mark();
  if (onClipMove) onClipMove(*this);
}

Vector4 Panel::finalClipRegion() const {
  if (clipping == Clipping::None) {
    const Root* root = Root::of(gameObject());
    const float height = root ? float(root->manualHeight()) : float(Application::screenHeight());
    const float width = root ? root->width() : float(Application::screenWidth());
    return {clipOffset_.x, clipOffset_.y, width, height};
  }
  return {baseClipRegion->x + clipOffset_.x, baseClipRegion->y + clipOffset_.y, baseClipRegion->z, baseClipRegion->w};
}

Corners Panel::localCorners() const {
  const Vector4 r = finalClipRegion();
  const float x0 = r.x - r.z / 2, y0 = r.y - r.w / 2, x1 = r.x + r.z / 2, y1 = r.y + r.w / 2;
  return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

Corners Panel::worldCorners() const {
  Corners corners = localCorners();
  for (Vector3& c : corners) c = transform().transformPoint(c);
  return corners;
}

bool Panel::isVisible(const Widget& widget) const { return isVisible(widget.worldCorners()); }

bool Panel::isVisible(const Corners& worldCorners) const {
  if (clipping == Clipping::None) return true;
  const Vector4 r = finalClipRegion();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector3 corner : worldCorners) {
    const Vector3 local = transform().inverseTransformPoint(corner);
    x0 = std::min(x0, local.x);
    x1 = std::max(x1, local.x);
    y0 = std::min(y0, local.y);
    y1 = std::max(y1, local.y);
  }
  return x1 > r.x - r.z / 2 && x0 < r.x + r.z / 2 && y1 > r.y - r.w / 2 && y0 < r.y + r.w / 2;
}

bool Panel::shows(Vector3 world) const {
  if (!clips()) return true;
  const Vector4 r = finalClipRegion();
  const Vector3 local = transform().inverseTransformPoint(world);
  return local.x > r.x - r.z / 2 && local.x < r.x + r.z / 2 && local.y > r.y - r.w / 2 && local.y < r.y + r.w / 2;
}

bool Panel::isAnchored() const {
  return leftAnchor.target || bottomAnchor.target || rightAnchor.target || topAnchor.target;
}

void Panel::updateAnchors() {
  if (!isAnchored()) return;
  // The sides of the region as seen now (base plus offset), in the panel's own space.
  Sides sides;
  sides.left = baseClipRegion->x + clipOffset_.x - baseClipRegion->z / 2;
  sides.right = sides.left + baseClipRegion->z;
  sides.bottom = baseClipRegion->y + clipOffset_.y - baseClipRegion->w / 2;
  sides.top = sides.bottom + baseClipRegion->w;
  applyAnchors(&transform(), leftAnchor, bottomAnchor, rightAnchor, topAnchor, sides);
  baseClipRegion = {(sides.left + sides.right) / 2 - clipOffset_.x, (sides.bottom + sides.top) / 2 - clipOffset_.y,
                    std::max(sides.right - sides.left, 0.0f), std::max(sides.top - sides.bottom, 0.0f)};
}

Vector3 Panel::calculateConstrainOffset(Vector2 min, Vector2 max) const {
  const Vector4 r = finalClipRegion();
  const Vector2 half{std::max(r.z / 2 - clipSoftness->x, 0.0f), std::max(r.w / 2 - clipSoftness->y, 0.0f)};
  const Vector2 areaMin{r.x - half.x, r.y - half.y}, areaMax{r.x + half.x, r.y + half.y};
  // `first` is the edge kept when the content is larger than the area: left (x), top (y).
  auto axis = [](float lo, float hi, float areaLo, float areaHi, bool keepHigh) {
    if (hi - lo > areaHi - areaLo) {
      if (keepHigh) return hi < areaHi ? areaHi - hi : (lo > areaLo ? areaLo - lo : 0.0f);
      return lo > areaLo ? areaLo - lo : (hi < areaHi ? areaHi - hi : 0.0f);
    }
    if (lo < areaLo) return areaLo - lo;
    if (hi > areaHi) return areaHi - hi;
    return 0.0f;
  };
  return {axis(min.x, max.x, areaMin.x, areaMax.x, false), axis(min.y, max.y, areaMin.y, areaMax.y, true), 0};
}

}  // namespace engine::ui
