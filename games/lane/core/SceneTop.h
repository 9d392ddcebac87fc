#pragma once
// The top of each of the game's scenes, built by code: a portrait UI root with its camera and
// the UI camera that takes taps, and its pictures, each a sprite of the game's atlas.
// Main thread.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::lane {

engine::Handle<engine::GameObject> BuildLaneSceneTop(const std::string& sceneName);
// A picture of `w` by `h` at `at`; a tappable one has a box collider that follows its size.
engine::Handle<engine::ui::Sprite> LaneSprite(const std::string& name, engine::GameObject& parent,
                                              const std::string& spriteName, int w, int h, bool tappable,
                                              engine::Vector3 at = {}, int depth = 0);
// A skeletal figure from the resources' `dataPath`, drawn in the UI tree at `depth` among the
// widgets around it (its widget `w` by `h`); data that fails to load is logged and leaves the
// figure empty, drawing nothing.
engine::Handle<engine::anim::SkeletonAnimation> LaneFigure(const std::string& name, engine::GameObject& parent,
                                                           const std::string& dataPath, int w, int h,
                                                           engine::Vector3 at = {}, int depth = 0);
// A text that sizes itself to what it says.
engine::Handle<engine::ui::Label> LaneLabel(const std::string& name, engine::GameObject& parent, const std::string& text,
                                            engine::Vector3 at, int depth, int size = 28);
// A tappable picture of `w` by `h`, stretched by its border, with `text` on it.
engine::Handle<engine::ui::Button> LaneButton(const std::string& name, engine::GameObject& parent,
                                              const std::string& spriteName, const std::string& text, int w, int h,
                                              engine::Vector3 at, int depth, int textSize = 32);
// An empty object at `at`.
engine::Handle<engine::GameObject> LaneObject(const std::string& name, engine::GameObject& parent, engine::Vector3 at = {});
// The object a widget sits on.
template <class W>
engine::Handle<engine::GameObject> ObjectOf(const engine::Handle<W>& widget) {
  return engine::handleOf(widget->gameObject());
}
// Shows or hides the object, or the widget's object; none changes nothing.
inline void ShowObject(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}
template <class W>
void ShowObject(const engine::Handle<W>& widget, bool shown) {
  if (widget) widget->gameObject().setActive(shown);
}
// The scene under its name, drawn from the game's atlas.
void RegisterLaneScene(const std::string& sceneName, std::function<void()> build);

}  // namespace jollivo::lane
