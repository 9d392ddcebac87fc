/*
 * Builds screen pieces in code, each on a new child object. The picture, label and texture
 * builders all start from Child and hand back the component's handle for further changes, and Key
 * combines a picture and an optional label into a button.
 */
#include "games/quiz/screens/LayoutWidgets.h"

#include "engine/Collider.h"

namespace jollivo::bekora::layout {

using engine::GameObject;
using engine::Handle;
namespace ui = engine::ui;

Handle<GameObject> Child(GameObject& parent, const std::string& name, float x, float y) {
  Handle<GameObject> object = GameObject::create(name, parent);
  // Local to the parent, so the piece moves along when the parent does.
  object->transform().setLocalPosition({x, y, 0});
  return object;
}

Handle<ui::Sprite> Picture(GameObject& parent, const std::string& name, const std::string& sprite, int w, int h, float x, float y,
                           int depth) {
  Handle<ui::Sprite> picture = Child(parent, name, x, y)->addComponent<ui::Sprite>();
  picture->setSpriteName(sprite);
  picture->type = ui::Sprite::Type::Sliced;
  picture->setSize(w, h);
  picture->setDepth(depth);
  return picture;
}

Handle<ui::Label> Text(GameObject& parent, const std::string& name, const std::string& text, int size, int width, float x, float y,
                       int depth, engine::Color colour) {
  Handle<ui::Label> label = Child(parent, name, x, y)->addComponent<ui::Label>();
  label->setFontSize(size);
  label->setOverflow(ui::Label::Overflow::ResizeHeight);
  // The font size is only a starting height: the width is fixed and ResizeHeight lets longer text
  // grow downwards in lines.
  label->setSize(width, size);
  label->alignment = ui::Label::Alignment::Center;
  label->setText(text);
  label->setColor(colour);
  label->setDepth(depth);
  return label;
}

// A tappable picture, with a caption when given.
Handle<ui::Button> Key(GameObject& parent, const std::string& name, const std::string& sprite, int w, int h, float x, float y, int depth,
                       const std::string& caption) {
  Handle<ui::Sprite> back = Picture(parent, name, sprite, w, h, x, y, depth);
  GameObject& tappable = back->gameObject();
  tappable.addComponent<engine::BoxCollider>();
  back->autoResizeBoxCollider = true;
  // Picture sized the sprite before it had a collider; the size is set again with auto-resize on
  // so that the tap area can follow it.
  back->setSize(w, h);
  Handle<ui::ButtonColor> tint = tappable.addComponent<ui::ButtonColor>();
  tint->tweenTarget = engine::handleOf(tappable);
  tint->pressed = {0.85f, 0.85f, 0.85f, 1};
  tint->disabledColor = {0.6f, 0.6f, 0.6f, 1};
  // The caption leaves 10 units free on either side, so a 300-wide key gets a 280-wide label.
  // Depth + 1 puts it in front of the picture.
  if (!caption.empty()) Text(tappable, "Label", caption, 34, w - 20, 0, 0, depth + 1);
  return tappable.addComponent<ui::Button>();
}

Handle<ui::TextureWidget> Texture(GameObject& parent, const std::string& name, int size, float x, float y, int depth) {
  Handle<ui::TextureWidget> widget = Child(parent, name, x, y)->addComponent<ui::TextureWidget>();
  widget->setSize(size, size);
  widget->setDepth(depth);
  return widget;
}

}  // namespace jollivo::bekora::layout
