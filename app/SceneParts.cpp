/*
 * Builds scene objects in small steps that rest on one another. Every piece but tapArea starts as
 * a named child at a local position; button adds a collider to a sprite, and customButton adds a
 * caption and the button components to that. Depth, size and position pass down through these
 * calls.
 */
#include "app/SceneParts.h"

#include "engine/Collider.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

namespace app::scene {

using engine::GameObject;
using engine::Handle;

Handle<GameObject> child(GameObject& parent, const std::string& name, float x, float y) {
  Handle<GameObject> object = GameObject::create(name, parent);
  // Relative to the parent, so moving the parent carries the piece with it.
  object->transform().setLocalPosition({x, y, 0});
  return object;
}

Handle<engine::ui::Sprite> sprite(GameObject& parent, const std::string& name, int depth, int w, int h, float x,
                                  float y) {
  Handle<engine::ui::Sprite> s = child(parent, name, x, y)->addComponent<engine::ui::Sprite>();
  s->setSpriteName(name);
  s->setDepth(depth);
  s->setSize(w, h);
  return s;
}

// Adds no collider and sets no size; the caller does both, as listCell does.
Handle<engine::ui::Sprite> tapArea(GameObject& object) {
  Handle<engine::ui::Sprite> area = object.addComponent<engine::ui::Sprite>();
  area->setSpriteName("Clear");
  return area;
}

Handle<GameObject> button(GameObject& parent, const std::string& name, int depth, int w, int h, float x, float y) {
  Handle<engine::ui::Sprite> s = sprite(parent, name, depth, w, h, x, y);
  s->gameObject().addComponent<engine::BoxCollider>();
  s->autoResizeBoxCollider = true;
  // The sprite got its size before the collider was there, so the size is set again with resizing
  // on for the collider to take it up.
  s->setSize(w, h);
  return engine::handleOf(s->gameObject());
}

Handle<engine::ui::Label> label(GameObject& parent, const std::string& name, int depth, const std::string& text,
                                int width, float x, float y) {
  Handle<engine::ui::Label> l = child(parent, name, x, y)->addComponent<engine::ui::Label>();
  l->setWidth(width);
  l->setDepth(depth);
  l->setText(text);
  return l;
}

Handle<quenbrook::CustomButton> customButton(GameObject& parent, const std::string& name, int depth, int w, int h,
                                             float x, float y) {
  Handle<GameObject> object = button(parent, name, depth, w, h, x, y);
  Handle<quenbrook::CustomButton> custom = object->addComponent<quenbrook::CustomButton>();
  custom->Button = object->addComponent<engine::ui::Button>();
  custom->ButtonBG = object->getComponent<engine::ui::Sprite>();
  // One depth above the sprite so that the caption draws over it, and 20 narrower: a button 110
  // wide gets a caption 90 wide.
  custom->BtnLabel = label(*object, "Label", depth + 1, "", w - 20);
  return custom;
}

Handle<engine::ui::ScrollView> clippedScrollView(GameObject& parent, const std::string& name, int w, int h,
                                                 engine::ui::ScrollView::Movement movement, float x, float y) {
  Handle<engine::ui::Panel> panel = child(parent, name, x, y)->addComponent<engine::ui::Panel>();
  panel->clipping = engine::ui::Panel::Clipping::SoftClip;
  // Centre first, then size: 720 by 1280 reaches 360 to either side of the object and 640 above
  // and below it.
  panel->baseClipRegion = {0, 0, float(w), float(h)};
  panel->clipSoftness = {0, 0};
  Handle<engine::ui::ScrollView> view = panel->gameObject().addComponent<engine::ui::ScrollView>();
  view->movement = movement;
  return view;
}

}  // namespace app::scene
