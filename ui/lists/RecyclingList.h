#pragma once
// What the app's recycling lists (the pooled grid, the pooled sectioned table) share: the
// scroll view whose panel clips them, the axis, the recorded panel corners, the movement
// check and the placement of one item after another.
//
// Guarantees:
// - The movement check (UpdateMovement) runs each frame while the view is dragged and on each
//   coasting frame (the view's momentum-move notification, subscribed while the list is
//   enabled): velocity = the panel's local position at the check before minus now; a move of
//   more than 0.1 units along the axis calls HandleMovement(true) when the panel went towards
//   lower coordinates, HandleMovement(false) the other way, and nothing in between.
// - RecordCorners stores the panel's local bottom-left and top-right corners.
// - Items go edge to edge from the first, Offset apart: the first item minRowHeight below
//   the top corner (vertical) or minRowWidth right of the left corner (horizontal); each
//   next one moved along the axis by Offset plus the two pivot-weighted sizes.
// Set ScrollView before the list is first enabled. Main thread only.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "ui/lists/Movement.h"

namespace quenbrook::lists {

class RecyclingList : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::ScrollView> ScrollView;
  engine::Vector3 Offset;  // gap between items: y on a vertical list, x on a horizontal one
  engine::Vector3 BottomLeftCorner, TopRightCorner;  // the panel's local corners, as last recorded
  Movement movement = Movement::Vertical;
  engine::Handle<engine::GameObject> GridItemsParent;
  engine::Vector3 currentPanelPostion, lastPanelPosition, currentPanelVelocity;
  int HeightReduction = 0;
  int WidthReduction = 60;
  bool ScaleToScrollViewHeight = true;
  float minRowHeight = 50, minRowWidth = 50;

  // One recycling step: positive when the panel moved towards lower coordinates.
  virtual void HandleMovement(bool isPositiveMovement) = 0;
  // The movement check (see the top).
  void UpdateMovement();
  Movement CurrentMovement() const { return movement; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  engine::ui::Panel* panel() const;
  // The panel's clip size along x or y (0 without a panel).
  float viewSize(bool horizontal) const;
  void RecordCorners();
  bool vertical() const { return movement == Movement::Vertical; }

  // Where the first item goes (from the corners as last recorded).
  engine::Vector3 firstPosition() const {
    if (vertical()) return {0, TopRightCorner.y - minRowHeight, TopRightCorner.z};
    return {BottomLeftCorner.x + minRowWidth, 0, BottomLeftCorner.z};
  }
  // How far apart along the axis `item` sits from its `neighbour`; any item class with
  // Width, Height and PivotOffset.
  template <class Item>
  float spacing(const Item& neighbour, const Item& item) const {
    const engine::Vector2 n = neighbour.PivotOffset(), i = item.PivotOffset();
    if (vertical()) return Offset.y + n.y * float(neighbour.Height()) + i.y * float(item.Height());
    return Offset.x + i.x * float(item.Width()) + n.x * float(neighbour.Width());
  }
  // Where `item` goes after `last` at the end of the list.
  template <class Item>
  engine::Vector3 positionAfter(const Item& last, const Item& item) const {
    const engine::Vector3 at = last.transform().localPosition();
    if (vertical()) return {0, at.y - spacing(last, item), TopRightCorner.z};
    return {at.x + spacing(last, item), 0, BottomLeftCorner.z};
  }

 private:
  engine::Handle<engine::ui::ScrollView> subscribedView_;
  engine::Event<>::Id momentumHandler_ = 0;
};

}  // namespace quenbrook::lists
