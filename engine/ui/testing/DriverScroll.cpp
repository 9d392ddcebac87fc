// The driver's finger for scroll views: drags, flicks and swipes (Driver.h).
#include <cmath>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/testing/Driver.h"

namespace engine::ui::testing {

// Converts both ends and subtracts, so scale and rotation count while position cancels out. Where
// one unit covers 1.5 pixels, a delta of (100, 0) becomes (150, 0).
Vector2 Driver::screenDeltaOf(const GameObject& space, Vector2 delta) {
  const Transform& t = space.transform();
  return worldToScreen(space, t.transformPoint({delta.x, delta.y, 0})) - worldToScreen(space, t.transformPoint({}));
}

// Moves a finger that is already down and leaves it down at the new point.
void Driver::stroke(Vector2 screenDelta, int frames) {
  frames = std::max(frames, 1);
  const float length = screenDelta.magnitude();
  // A zero length has no direction to divide out, but the frames still run, with the finger held
  // still.
  if (length == 0) {
    runFrames(frames);
    return;
  }
  const Vector2 direction = screenDelta / length;
  // The first move crosses the threshold (unless the finger already dragged); the rest is
  // spread evenly over the other frames.
  const bool dragging = EventSystem::get().isDragging();
  // Were the threshold 10, a stroke of 100 pixels over 20 frames would have an even step of 5; the
  // first is raised to 11 and the other 19 take 89 / 19, about 4.7 each.
  float first = length / float(frames);
  if (!dragging && first <= EventSystem::kDragThreshold) first = std::min(length, EventSystem::kDragThreshold + 1);
  if (!dragging && length <= EventSystem::kDragThreshold)
    throw DriverError("a stroke of " + std::to_string(length) + " screen pixels is too short to drag");
  const float rest = frames > 1 ? (length - first) / float(frames - 1) : 0;
  float done = 0;
  for (int i = 0; i < frames; ++i) {
    // The last move takes whatever is left, so rounding in the earlier steps does not shift the
    // end point.
    const float step = i == 0 ? first : (i == frames - 1 ? length - done : rest);
    done += step;
    pressedAt_ += direction * step;
    Input::injectPointerMove(kPointerId, pressedAt_);
    engine_.step();
  }
}

// Something that is not a scroll view on a panel is pressed strictly, through press(). A scroll
// view is pressed at the middle of its panel, where a row may well be on top, so a hit on any
// object that forwards its drags to this view is accepted too.
void Driver::fingerDownToDrag(GameObject& object) {
  Handle<ScrollView> view = object.getComponent<ScrollView>();
  Handle<Panel> panel = object.getComponent<Panel>();
  if (!view || !panel) {
    press(handleOf(object));
    return;
  }
  const Corners corners = panel->worldCorners();
  const Handle<GameObject> hit = fingerDown(worldToScreen(object, (corners[0] + corners[2]) * 0.5f));
  Handle<DragScrollView> forwarder = hit ? hit->getComponent<DragScrollView>() : Handle<DragScrollView>();
  if (hit != handleOf(object) && !(forwarder && forwarder->target() == view.get())) {
    release();
    throw DriverError("a drag of " + pathOf(object) + " pressed " + (hit ? pathOf(*hit) : "nothing"));
  }
}

void Driver::drag(const Target& scrollView, Vector2 delta, int frames) {
  GameObject& object = resolve(scrollView);
  if (!object.getComponent<ScrollView>()) throw DriverError(pathOf(object) + " is not a scroll view");
  // A finger that is already down carries on from where it is, so successive drags join into one
  // stroke. The finger stays down afterwards.
  if (!pressing_) fingerDownToDrag(object);
  stroke(screenDeltaOf(object, delta), frames);
}

void Driver::release(Vector2 momentum) {
  if (!pressing_) throw DriverError("release with momentum needs a finger down");
  // Momentum is in units per second and is turned into one frame's travel: at 60 frames per
  // second, 1,200 becomes a last move of 20 units.
  const float dt = 1.0f / float(Application::targetFrameRate());
  // The raw pointers taken here are used only before the next frame runs, as a frame could destroy
  // what they point to.
  GameObject* pressed = EventSystem::get().pressedObject().get();
  Handle<DragScrollView> forwarder = pressed ? pressed->getComponent<DragScrollView>() : Handle<DragScrollView>();
  // The velocity is in the units of the panel being dragged.
  const GameObject* space = forwarder && forwarder->target() ? &forwarder->target()->gameObject() : pressed;
  if (!space) throw DriverError("the finger holds nothing");
  pressedAt_ += screenDeltaOf(*space, momentum * dt);
  Input::injectPointerMove(kPointerId, pressedAt_);
  engine_.step();
  // Lifts at the moved point in the frame right after the move, with no still frame in between.
  release();
}

void Driver::flick(const Target& scrollView, Vector2 delta, Vector2 momentum) {
  // Leaves the finger down, which release(momentum) requires.
  drag(scrollView, delta, kFlickFrames);
  release(momentum);
}

void Driver::swipe(const Target& target, Direction direction) {
  const Vector2 unit = direction == Direction::Left    ? Vector2{-1, 0}
                       : direction == Direction::Right ? Vector2{1, 0}
                       : direction == Direction::Up    ? Vector2{0, 1}
                                                       : Vector2{0, -1};
  GameObject& object = resolve(target);
  if (pressing_) release();
  fingerDownToDrag(object);
  // The length is in the target's own units, and the finger lifts without a final momentum move.
  // Unlike drag, the target need not be a scroll view.
  stroke(screenDeltaOf(object, unit * kSwipeLength), kFlickFrames);
  release();
}

}  // namespace engine::ui::testing
