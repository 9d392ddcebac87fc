/*
 * A press stores the offset from finger to object, and a drag adds it to the pointer's current
 * world point, so the event's delta goes unused.
 */
#include "engine/ui/DragDropItem.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine::ui {

bool DragDropItem::isDragged(const GameObject& object) {
  const Handle<DragDropItem> item = object.getComponent<DragDropItem>();
  return item && item->dragging_;
}

void DragDropItem::OnPress(bool pressed) {
  const EventSystem* events = EventSystem::current();
  const std::optional<Vector3> finger = events ? events->pointerWorldPoint() : std::nullopt;
  if (pressed && finger) grab_ = transform().position() - *finger;
  if (!pressed) dragging_ = false;
}

void DragDropItem::OnDrag(Vector2) {
  const EventSystem* events = EventSystem::current();
  const std::optional<Vector3> finger = events ? events->pointerWorldPoint() : std::nullopt;
  if (!dragging_ || !finger) return;
  const Vector3 at = *finger + grab_;
  // The object keeps its own z; grabbed at x 5 by a finger at 3, it moves to 9 when the finger
  // reaches 7.
  transform().setPosition({at.x, at.y, transform().position().z});
}

}  // namespace engine::ui
