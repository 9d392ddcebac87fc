/*
 * Turns taps and drags into the values of toggles and sliders, and shows those values on their
 * sprites and widgets. Both go through a setValue() that ignores an unchanged value and updates
 * the visuals before raising onChange. Enabled toggles share one list, through which a group
 * switches its other members off.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine::ui {
namespace {

std::vector<Toggle*>& liveToggles() {
  static std::vector<Toggle*> toggles;  // enabled ones, for the groups
  return toggles;
}

}  // namespace

// --- toggles ---

void Toggle::OnEnable() {
  liveToggles().push_back(this);
  show();
}

void Toggle::OnDisable() { std::erase(liveToggles(), this); }

Handle<Toggle> Toggle::getActiveToggle(int group) {
  for (Toggle* t : liveToggles())
    if (t->group == group && t->value_) return Handle<Toggle>(t);
  return {};
}

void Toggle::setValue(bool on) {
  if (on == value_) return;
  if (on && group > 0) {
    // Handles: a change handler may destroy or disable another toggle of the group.
    std::vector<Handle<Toggle>> others;
    for (Toggle* t : liveToggles())
      if (t != this && t->group == group && t->value_) others.emplace_back(t);
    // The others go off first: with A on and B tapped, A raises onChange(false) before B raises
    // onChange(true).
    for (Handle<Toggle>& other : others)
      if (other) other->setValue(false);
  }
  value_ = on;
  show();
  onChange.raise(on);
}

void Toggle::OnClick() {
  if (!isEnabled) return;
  // Stops a tap from emptying the group; setValue(false) skips this test, which is how the group
  // switches a member off.
  if (value_ && group > 0 && !optionCanBeNone) return;
  setValue(!value_);
}

void Toggle::show() {
  if (activeSprite) activeSprite->setActive(value_);
}

// --- sliders ---

void Slider::setValue(float value) {
  value = std::clamp(std::isnan(value) ? 0.0f : value, 0.0f, 1.0f);
  // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. Snapping before the comparison below keeps a
  // drag within one step silent.
  if (numberOfSteps > 1) value = std::round(value * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
  if (value == value_) return;
  value_ = value;
  updateVisuals();
  onChange.raise(value_);
}

void Slider::updateVisuals() {
  const bool horizontal = direction == Direction::Horizontal;
  Handle<Widget> track = getComponent<Widget>();
  if (foreground) {
    if (Handle<Sprite> fill = foreground->getComponent<Sprite>(); fill && fill->type == Sprite::Type::Filled) {
      fill->setFillAmount(value_);
    } else if (Handle<Widget> bar = foreground->getComponent<Widget>(); bar && track) {
      // Sized from the track, not from the bar's own width: a track 200 wide at 0.25 gives 50.
      if (horizontal)
        bar->setWidth(int(std::lround(track->width() * value_)));
      else
        bar->setHeight(int(std::lround(track->height() * value_)));
    }
  }
  if (thumb && track) {
    Vector3 at = worldPointAt(value_);
    at.z = thumb->transform().position().z;
    thumb->transform().setPosition(at);
  }
}

Vector3 Slider::worldPointAt(float value) const {
  Handle<Widget> track = getComponent<Widget>();
  if (!track) return transform().position();
  const Corners c = track->worldCorners();
  const bool horizontal = direction == Direction::Horizontal;
  const Vector3 start = horizontal ? (c[0] + c[1]) * 0.5f : (c[0] + c[3]) * 0.5f;
  const Vector3 end = horizontal ? (c[2] + c[3]) * 0.5f : (c[1] + c[2]) * 0.5f;
  return start + (end - start) * value;
}

// The inverse of worldPointAt() along one world axis, left unclamped: on a track from x 100 to
// 300, a pointer at 350 gives 1.25, which setValue() brings to 1. A track of no length keeps the
// current value and avoids dividing by zero.
float Slider::valueAt(Vector3 world) const {
  Handle<Widget> track = getComponent<Widget>();
  if (!track) return value_;
  const Corners c = track->worldCorners();
  const bool horizontal = direction == Direction::Horizontal;
  const float from = horizontal ? c[0].x : c[0].y, to = horizontal ? c[2].x : c[2].y;
  if (to == from) return value_;
  return ((horizontal ? world.x : world.y) - from) / (to - from);
}

void Slider::followPointer() {
  if (std::optional<Vector3> world = EventSystem::get().pointerWorldPoint()) setValue(valueAt(*world));
}

void Slider::OnPress(bool pressed) {
  if (pressed) followPointer();
}

// Ignores the delta and reads the pointer's position afresh, so rounding to steps does not build
// up drift.
void Slider::OnDrag(Vector2) { followPointer(); }

}  // namespace engine::ui
