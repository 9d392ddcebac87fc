#pragma once
// Buttons of the UI toolkit: a Button takes taps and can be disabled; ButtonColor tints the
// widget of one target object with a colour per button state.
//
// Guarantees:
// - click() raises onClick only while the button is enabled; a tap on it (EventSystem.h)
//   clicks it, and a disabled one takes taps without being told of them. Disabling a
//   button puts every ButtonColor on its object and below (inactive ones included) in the
//   Disabled state, enabling it puts them back in Normal.
// - A ButtonColor applies the colour of its state to its target's widget at once when asked
//   to switch immediately; a target without a widget is left alone. A press on its own object
//   (the event system's press state) shows Pressed until the release, then Normal; hover
//   (the mouse resting over it) shows Hover. A disabled button's tints stay Disabled.
// Main thread only.
//
//   auto tint = button->gameObject().addComponent<engine::ui::ButtonColor>();
//   tint->tweenTarget = engine::Handle<engine::GameObject>(&background->gameObject());
//   tint->pressed = pressedBlue;
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ButtonColor : public Behaviour, public PointerHandler {
 public:
  enum class State { Normal, Hover, Pressed, Disabled };

  Handle<GameObject> tweenTarget;
  Color defaultColor = Color::white();
  Color hover = Color::white();
  Color pressed = Color::white();
  Color disabledColor = Color::white();

  State state() const { return state_; }
  // Headless there is no tween to run: every switch shows its colour at once.
  void setState(State state, bool /*immediate*/ = false) {
    state_ = state;
    if (!tweenTarget) return;
    if (Handle<Widget> widget = tweenTarget->getComponent<Widget>()) widget->setColor(colorOf(state_));
  }
  void OnPress(bool down) override {
    if (state_ != State::Disabled) setState(down ? State::Pressed : State::Normal, true);
  }
  void OnHover(bool over) override {
    if (state_ != State::Disabled && state_ != State::Pressed) setState(over ? State::Hover : State::Normal, true);
  }
  Color colorOf(State state) const {
    switch (state) {
      case State::Hover: return hover;
      case State::Pressed: return pressed;
      case State::Disabled: return disabledColor;
      case State::Normal: break;
    }
    return defaultColor;
  }

 private:
  State state_ = State::Normal;
};

class Button : public Behaviour, public PointerHandler {
 public:
  Event<> onClick;

  bool isEnabled() const { return isEnabled_; }
  void setIsEnabled(bool enabled) {
    isEnabled_ = enabled;
    for (auto& tint : gameObject().getComponentsInChildren<ButtonColor>(true))
      tint->setState(enabled ? ButtonColor::State::Normal : ButtonColor::State::Disabled, true);
  }
  void click() {
    if (isEnabled_) onClick.raise();
  }
  void OnClick() override { click(); }

 private:
  bool isEnabled_ = true;
};

}  // namespace engine::ui
