#pragma once
// The pieces the main scene's set-up is made of: named objects at a place, sprites, sprites
// that take taps, labels and the app's buttons, each at a drawing depth. Main thread only.
#include <string>

#include "base/ui/ScreenType.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/EventSystem.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "platform/ui/CustomButton.h"

namespace app::scene {

engine::Handle<engine::GameObject> child(engine::GameObject& parent, const std::string& name, float x = 0, float y = 0);
// The sprite's picture is named as the object.
engine::Handle<engine::ui::Sprite> sprite(engine::GameObject& parent, const std::string& name, int depth, int w, int h,
                                          float x = 0, float y = 0);
// A sprite that takes taps: its box collider follows its size.
engine::Handle<engine::GameObject> button(engine::GameObject& parent, const std::string& name, int depth, int w, int h,
                                          float x = 0, float y = 0);
engine::Handle<engine::ui::Label> label(engine::GameObject& parent, const std::string& name, int depth,
                                        const std::string& text, int width, float x = 0, float y = 0);
// A tappable sprite with a toolkit button, its caption ("Label") and the app's button on it.
engine::Handle<quenbrook::CustomButton> customButton(engine::GameObject& parent, const std::string& name, int depth,
                                                     int w, int h, float x = 0, float y = 0);

// A scroll view on a panel that clips to its `w` x `h` view, centred on the object.
engine::Handle<engine::ui::ScrollView> clippedScrollView(engine::GameObject& parent, const std::string& name, int w,
                                                         int h, engine::ui::ScrollView::Movement movement,
                                                         float x = 0, float y = 0);

// A widget that takes taps and shows nothing of its own: its picture is clear, so the screen's
// background shows through.
engine::Handle<engine::ui::Sprite> tapArea(engine::GameObject& object);

// An inactive list-cell template named `name` under `templates`: a `Cell` on a `w` x `h`
// widget at `depth` that takes taps and drags the list it is copied into.
template <class Cell, class Kind>
engine::Handle<Cell> listCell(engine::GameObject& templates, const std::string& name, Kind type, int w, int h, int depth) {
  engine::Handle<engine::GameObject> object = child(templates, name);
  object->setActive(false);
  engine::Handle<engine::ui::Sprite> widget = tapArea(*object);
  widget->setSize(w, h);
  widget->setDepth(depth);
  object->addComponent<engine::BoxCollider>();
  widget->autoResizeBoxCollider = true;
  object->addComponent<engine::ui::DragScrollView>();
  object->addComponent<engine::ui::EventListener>();
  engine::Handle<Cell> made = object->addComponent<Cell>();
  made->ParentWidget = widget;
  if constexpr (requires { made->cellType = type; }) made->cellType = type;
  return made;
}

// A full screen of that type on an inactive object named `name` (the screen manager shows it)
// over its `w` x `h` background.
template <class Screen>
engine::Handle<Screen> fullScreen(engine::GameObject& parent, const std::string& name, quenbrook::ScreenType type,
                                  int depth, int w, int h) {
  engine::Handle<engine::GameObject> object = child(parent, name);
  object->setActive(false);
  engine::Handle<Screen> screen = object->addComponent<Screen>();
  screen->Screen = type;
  sprite(*object, "Background", depth, w, h);
  return screen;
}

}  // namespace app::scene
