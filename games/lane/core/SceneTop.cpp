/*
 * Builds a lane scene's object tree from code. BuildLaneSceneTop makes the top object with the UI
 * root and cameras, and the other helpers hang pictures, figures, texts and buttons under the
 * parent they are given. LaneButton is put together from LaneSprite and LaneLabel, while
 * LaneFigure and LaneLabel start from a plain LaneObject. RegisterLaneScene ties a build function
 * and the atlas to a scene name.
 */
#include "games/lane/core/SceneTop.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/SkeletonData.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Atlases.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"

namespace jollivo::lane {

// Root, camera and UI camera all sit on the one returned object, which callers can then pass as
// the parent to the Lane helpers.
engine::Handle<engine::GameObject> BuildLaneSceneTop(const std::string& sceneName) {
  auto top = engine::GameObject::create(sceneName);
  top->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
  engine::Handle<engine::Camera> camera = top->addComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->depth = -1;  // under the popup layer's: the floating call button draws over the game
  top->addComponent<engine::ui::UICamera>();
  return top;
}

engine::Handle<engine::ui::Sprite> LaneSprite(const std::string& name, engine::GameObject& parent,
                                              const std::string& spriteName, int w, int h, bool tappable,
                                              engine::Vector3 at, int depth) {
  auto object = engine::GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  auto image = object->addComponent<engine::ui::Sprite>();
  image->setSpriteName(spriteName);
  image->setDepth(depth);
  if (tappable) {
    // The collider and its resize flag are in place before setSize runs below, so the size set
    // there has a collider to apply to.
    object->addComponent<engine::BoxCollider>();
    image->autoResizeBoxCollider = true;
  }
  image->setSize(w, h);
  return image;
}

engine::Handle<engine::anim::SkeletonAnimation> LaneFigure(const std::string& name, engine::GameObject& parent,
                                                           const std::string& dataPath, int w, int h, engine::Vector3 at,
                                                           int depth) {
  auto object = LaneObject(name, parent, at);
  auto figure = object->addComponent<engine::anim::SkeletonAnimation>();
  // A failed load is only logged: the figure still gets its widget, depth and size, and the caller
  // still receives its handle.
  if (auto loaded = engine::anim::SkeletonData::load(dataPath))
    figure->setSkeletonData(loaded.data);
  else
    engine::logWarning(loaded.error);
  // The figure's sorting order and its widget's depth take the same number; change them together,
  // or the figure loses its place among the widgets.
  figure->sortingOrder = depth;
  auto widget = object->addComponent<engine::ui::FigureWidget>();
  widget->setDepth(depth);
  widget->setSize(w, h);
  return figure;
}

engine::Handle<engine::ui::Label> LaneLabel(const std::string& name, engine::GameObject& parent, const std::string& text,
                                            engine::Vector3 at, int depth, int size) {
  auto object = LaneObject(name, parent, at);
  auto label = object->addComponent<engine::ui::Label>();
  label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  label->setText(text);
  label->setFontSize(size);
  label->setDepth(depth);
  return label;
}

engine::Handle<engine::ui::Button> LaneButton(const std::string& name, engine::GameObject& parent,
                                              const std::string& spriteName, const std::string& text, int w, int h,
                                              engine::Vector3 at, int depth, int textSize) {
  // Passing true for tappable gives the picture the collider that a button needs to receive taps.
  auto button = LaneSprite(name, parent, spriteName, w, h, true, at, depth);
  button->type = engine::ui::Sprite::Type::Sliced;
  // The text goes one depth above its picture: a button at depth 5 has its label at 6, so a
  // neighbour at 6 shares the label's depth.
  LaneLabel("Label", button->gameObject(), text, {}, depth + 1, textSize);
  // The Button sits on the picture's object with the label as its child, so ShowObject on the
  // returned handle shows or hides all of it.
  return button->gameObject().addComponent<engine::ui::Button>();
}

engine::Handle<engine::GameObject> LaneObject(const std::string& name, engine::GameObject& parent, engine::Vector3 at) {
  auto object = engine::GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  return object;
}

// Both calls must get the same scene name, since it links the atlas to the scene. The build
// function is moved into the scene manager, so whatever it captures must stay valid for as long as
// it can be called.
void RegisterLaneScene(const std::string& sceneName, std::function<void()> build) {
  engine::ui::Atlases::forScene(sceneName, {"Atlases/Hornclash"});
  engine::SceneManager::registerScene(sceneName, std::move(build));
}

}  // namespace jollivo::lane
