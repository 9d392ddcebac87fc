#pragma once
// One pooled item of a recycling wrap grid (UIGridWrapContent.h). Its place is the cell of its
// data index; while a spring carries it there, the spring's target is its place, and the grid
// reads that target rather than where the node is now.
//
// Guarantees: the item's spring-position animator (added when the object has none) is off
// until an animated Move starts it, runs at strength 10, re-measures the scroll view while it
// moves and ignores the time scale. Main thread only.
#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/ui/SpringPosition.h"

namespace quenbrook::lists {

class UIGridWrapContent;

class UIGridWrapItem : public engine::Behaviour {
 public:
  int index = 0;
  engine::Handle<UIGridWrapContent> grid;
  engine::Handle<engine::Transform> trans;

  // To the cell of `index`: sprung there when animated and more than a hair away, else at once.
  void Move(bool animated);
  // The touch collider on or off (nothing without one).
  void ToggleTap(bool enabled);
  // grid = the UIGridWrapContent on this object or its nearest ancestor that has one.
  void CacheParentGrid();

  engine::ui::SpringPosition& spring();
  // Where the item rests: its spring's target.
  engine::Vector3 place() { return spring().target; }
  void SpringOff();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Handle<engine::ui::SpringPosition> spring_;
  engine::Handle<engine::Collider> collider_;
};

}  // namespace quenbrook::lists
