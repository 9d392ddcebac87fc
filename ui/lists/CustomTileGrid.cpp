/*
 * Places child tiles of differing sizes in rows or columns by measuring each one and advancing a
 * running offset. A request through setRepositionNow enables the component, so the next Update
 * lays out once and disables it again. Reposition collects the children, runs layOut, which calls
 * place for each tile and shifts the block for the pivot, then keeps the grid within its panel if
 * asked and reports through onReposition. GetChild and GetIndex count by the same filtered list as
 * the layout.
 */
#include "ui/lists/CustomTileGrid.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/DragDropItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPosition.h"

namespace quenbrook::lists {

using engine::Bounds;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kSpringStrength = 15;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void CustomTileGrid::setRepositionNow(bool value) {
  if (!value) return;
  mReposition = true;
  // Update turns the component off after each layout, so without this the request would wait
  // unserved.
  setEnabled(true);
}

void CustomTileGrid::Init() {
  mInitDone = true;
  mPanel = {};
  // Walks up from the parent and stops at the nearest panel that clips; mPanel stays empty when no
  // ancestor has one, and Reposition then skips the constraint.
  for (Transform* up = transform().parent(); up && !mPanel; up = up->parent())
    if (engine::Handle<engine::ui::Panel> p = up->gameObject().getComponent<engine::ui::Panel>(); p && p->clipping != engine::ui::Panel::Clipping::None) mPanel = p;
}

void CustomTileGrid::Start() {
  if (!mInitDone) Init();
  const bool animated = animateSmoothly;
  // Switched off for the first layout, so tiles appear in place, and restored afterwards for later
  // ones.
  animateSmoothly = false;
  Reposition();
  animateSmoothly = animated;
  setEnabled(false);
}

void CustomTileGrid::Update() {
  Reposition();
  setEnabled(false);
}

std::vector<Transform*> CustomTileGrid::GetChildList() const {
  std::vector<Transform*> list;
  for (Transform* child : transform().children()) {
    if (hideInactive && !child->gameObject().activeSelf()) continue;
    if (engine::ui::DragDropItem::isDragged(child->gameObject())) continue;
    list.push_back(child);
  }
  return list;
}

Transform* CustomTileGrid::GetChild(int index) const {
  const std::vector<Transform*> list = GetChildList();
  return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

int CustomTileGrid::GetIndex(const Transform* child) const {
  const std::vector<Transform*> list = GetChildList();
  const auto at = std::find(list.begin(), list.end(), child);
  return at == list.end() ? -1 : int(at - list.begin());
}

void CustomTileGrid::Reposition() {
  // Covers a Reposition called from outside before Start has run.
  if (!mInitDone && gameObject().activeInHierarchy()) Init();
  mReposition = false;
  const std::vector<Transform*> children = GetChildList();
  if (!children.empty()) layOut(children);
  if (keepWithinPanel && mPanel) constrainWithinPanel();
  if (onReposition) onReposition();
}

void CustomTileGrid::layOut(const std::vector<Transform*>& children) {
  // Rows flow along x and stack along y; columns the other way round.
  const int along = arrangement == Arrangement::Vertical ? 0 : 1, across = 1 - along;
  const auto axis = [](auto v, int i) { return i == 0 ? v.x : v.y; };
  const float first = along == 0 ? cellMinWidth : cellMinHeight, maximum = along == 0 ? cellMaxWidth : cellMaxHeight;
  // Both offsets grow as positive numbers; place receives the Y one negated, because rows stack
  // towards negative y.
  float offset[2] = {0, 0};  // X and Y: where the next box starts, Y counted downwards
  float line = 0;            // the largest tile of the line across it
  for (size_t i = 0; i < children.size(); ++i) {
    Transform& t = *children[i];
    Transform* next = i + 1 < children.size() ? children[i + 1] : nullptr;
    const Bounds b = engine::ui::calculateBounds(t, t, !hideInactive);
    // Subtracting the box's centre cancels the tile's own pivot. A box 100 wide centred at x = 20
    // goes to offset + 50 − 20, so its left edge lands exactly on the offset.
    place(t, {offset[0] + b.extents.x - b.center.x, -offset[1] - b.extents.y - b.center.y, t.localPosition().z});

    line = std::max(line, axis(b.size(), across));
    // Padding counts on both sides: a tile 250 long with padding 5 moves the offset by 260.
    offset[along] += axis(b.size(), along) + 2 * axis(padding, along);
    const float following = next ? axis(engine::ui::calculateBounds(*next, *next, !hideInactive).size(), along) : first;
    // The test looks ahead to the next tile. With a maximum of 600 and unpadded tiles 250 long,
    // the offset is 500 after two, and 250 > 100 starts a new line. The first tile is placed
    // without a test, even when it is longer than the maximum.
    if (maximum > 0 && following > maximum - offset[along]) {
      offset[across] += line + 2 * axis(padding, across);
      offset[along] = 0;
      line = 0;
    }
  }
  if (pivot != engine::ui::Pivot::TopLeft) shiftForPivot();
}

void CustomTileGrid::place(Transform& tile, Vector3 target) {
  // The squared limit stands for a distance of 0.01. Under another pivot the comparison would
  // mislead: the tile's position already includes the pivot shift, and the target does not yet.
  const bool needed = pivot != engine::ui::Pivot::TopLeft || (target - tile.localPosition()).sqrMagnitude() >= 0.0001f;
  if (animateSmoothly && needed) {
    engine::Handle<engine::ui::SpringPosition> spring =
        engine::ui::SpringPosition::begin(tile.gameObject(), target, kSpringStrength);
    spring->updateScrollView = true;
    spring->ignoreTimeScale = true;
  } else {
    tile.setLocalPosition(target);
  }
}

void CustomTileGrid::shiftForPivot() {
  const engine::Vector2 po = engine::ui::pivotOffsetOf(pivot);
  const Bounds b = engine::ui::calculateBounds(transform(), transform(), !hideInactive);
  // For a block 400 x 200 and a pivot offset of 0.5 on both axes the shift is (200, −100);
  // subtracting it moves the tiles 200 left and 100 up, which centres the block on the origin.
  const Vector3 shift{lerp(0, b.size().x, po.x), lerp(-b.size().y, 0, po.y), 0};
  for (Transform* child : transform().children()) {
    engine::Handle<engine::ui::SpringPosition> spring = child->gameObject().getComponent<engine::ui::SpringPosition>();
    // A tile still springing gets a moved target at the same strength; moving its position instead
    // would leave the spring pulling to the unshifted place.
    if (spring && spring->enabled()) {
      const float strength = spring->strength;
      spring->setEnabled(false);
      engine::ui::SpringPosition::begin(child->gameObject(), spring->target - shift, strength);
    } else {
      child->setLocalPosition(child->localPosition() - shift);
    }
  }
}

void CustomTileGrid::constrainWithinPanel() {
  const Transform& space = mPanel->transform();
  // Measured in the panel's space, which is the space calculateConstrainOffset is given its
  // corners in.
  const Bounds b = engine::ui::calculateBounds(space, transform(), !hideInactive);
  const Vector3 offset = mPanel->calculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
  if (offset == Vector3{}) return;
  // The offset is in the panel's space; the grid moves by the same world distance.
  transform().setPosition(transform().position() + space.transformPoint(offset) - space.transformPoint({}));
  // The toolkit has no scroll bars; the view only needs to measure its content again.
  if (engine::Handle<engine::ui::ScrollView> view = mPanel->getComponent<engine::ui::ScrollView>()) view->invalidateBounds();
}

}  // namespace quenbrook::lists
