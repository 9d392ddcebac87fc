#pragma once
// Toggles and sliders: the two value controls of the toolkit.
//
// Toggle guarantees:
// - A tap flips it while it is enabled (a disabled toggle takes the tap and changes nothing).
// - Toggles with the same group number above 0 form a group: switching one on switches the
//   others of its group off; each toggle whose value changes raises onChange once, with its
//   new value. Setting the value it already has raises nothing. With optionCanBeNone
//   cleared, a tap on the one that is on leaves it on.
// - activeSprite (when set) is shown while the toggle is on and hidden while off.
// Slider guarantees:
// - value is kept in [0, 1]; with numberOfSteps above 1 it snaps to the nearest of that many
//   evenly spaced values. onChange runs only when the stored value changes.
// - The foreground follows the value (a filled sprite by its fill amount, any other widget
//   by its length along the slider), and so does the thumb (its position along the
//   slider's own widget).
// - A press or drag on the slider's collider sets the value under the pointer.
// Main thread only.
//
//   auto music = object->addComponent<engine::ui::Toggle>();
//   music->group = 3;
//   music->onChange.add([](bool on) { setMusic(on); });
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Toggle : public Behaviour, public PointerHandler {
 public:
  int group = 0;
  bool optionCanBeNone = true;
  bool isEnabled = true;
  Handle<GameObject> activeSprite;
  Event<bool> onChange;

  bool value() const { return value_; }
  void setValue(bool on);
  // The toggle of that group that is on, if any.
  static Handle<Toggle> getActiveToggle(int group);

  void OnClick() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void show();
  bool value_ = false;
};

class Slider : public Behaviour, public PointerHandler {
 public:
  enum class Direction { Horizontal, Vertical };

  Direction direction = Direction::Horizontal;
  int numberOfSteps = 0;
  Handle<GameObject> foreground, thumb;
  Event<float> onChange;

  float value() const { return value_; }
  void setValue(float value);
  // Moves the foreground and the thumb to the value (after the layout changed).
  void updateVisuals();
  // The value at a world point over the slider (from its own widget's rectangle), and the
  // point of a value along the middle of that rectangle.
  float valueAt(Vector3 world) const;
  Vector3 worldPointAt(float value) const;

  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;

 private:
  void followPointer();
  float value_ = 1;
};

}  // namespace engine::ui
