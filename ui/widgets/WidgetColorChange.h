#pragma once
// Puts `color` on the widget of its object every frame, so an animation that drives `color`
// recolours the widget. Without a widget it does nothing. Main thread only.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Widget.h"

namespace quenbrook::widgets {

class WidgetColorChange : public engine::Behaviour {
 public:
  engine::Color color = engine::Color::white();
  engine::Handle<engine::ui::Widget> mWidget;

 protected:
  void Awake() override { mWidget = getComponent<engine::ui::Widget>(); }
  void Update() override {
    if (mWidget) mWidget->setColor(color);
  }
};

}  // namespace quenbrook::widgets
