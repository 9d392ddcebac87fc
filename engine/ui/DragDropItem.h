#pragma once
// An object the player drags with a finger: from the start of a drag (EventSystem.h) it
// follows the pointer, keeping the point where it was grabbed under the finger, until the
// finger lifts; then it stays where it was let go. Layouts leave an object out while it is
// being dragged (isDragged). Main thread only.
//
//   tile->addComponent<engine::ui::DragDropItem>();   // with a collider, so a press finds it
#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

class DragDropItem : public Behaviour, public PointerHandler {
 public:
  bool dragging() const { return dragging_; }
  // `object` carries a DragDropItem that a finger is dragging now.
  static bool isDragged(const GameObject& object);

  void OnPress(bool pressed) override;
  void OnDragStart() override { dragging_ = true; }
  void OnDrag(Vector2 delta) override;
  void OnDragEnd() override { dragging_ = false; }

 protected:
  void OnDisable() override { dragging_ = false; }

 private:
  bool dragging_ = false;
  Vector3 grab_;  // from where the finger went down to the object's position, in the world
};

}  // namespace engine::ui
