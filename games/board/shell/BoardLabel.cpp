/*
 * Creates a child object under the given parent, places it and gives it a bold, outlined label
 * that grows with its text; the caller sets the text on the returned handle.
 */
#include "games/board/shell/BoardLabel.h"

namespace jollivo::dicequest {

engine::Handle<engine::ui::Label> MakeBoardLabel(const std::string& name, engine::GameObject& parent, engine::Vector3 at,
                                                 int size, int depth) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  engine::Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  label->setFontSize(size);
  label->bold = true;
  label->effect = engine::ui::Label::Effect::Outline;
  label->setDepth(depth);
  return label;
}

}  // namespace jollivo::dicequest
