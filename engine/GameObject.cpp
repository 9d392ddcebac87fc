/*
 * Passes creation, activation, attaching and cloning on to the current World, and wraps the
 * objects it makes in Handles. Lookup happens here: find gives visitLoaded a test, which runs over
 * the loaded scenes and then the kept one until it answers true. Questions about the scene go
 * through scene_, where null gives false or an empty Scene.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"
#include "engine/detail/World.h"

namespace engine {

using detail::World;

Handle<GameObject> GameObject::create(std::string name) {
  return Handle<GameObject>(World::get().createObject(std::move(name), nullptr, nullptr));
}

Handle<GameObject> GameObject::create(std::string name, GameObject& parent) {
  return Handle<GameObject>(World::get().createObject(std::move(name), &parent, nullptr));
}

bool GameObject::visitLoaded(bool includeInactive, const std::function<bool(const GameObject&)>& visit) {
  World& world = World::get();
  auto visitScene = [&](const detail::SceneData& scene) {
    if (!scene.live) return false;  // still being built
    // Walks a copy of the roots, so a visit that changes the list cannot break the loop.
    for (GameObject* root : std::vector<GameObject*>(scene.roots))
      if (root->visitDown(includeInactive, visit)) return true;
    return false;
  };
  for (const auto& scene : world.scenes.loaded())
    if (visitScene(*scene)) return true;
  return visitScene(world.scenes.kept());
}

Handle<GameObject> GameObject::find(std::string_view nameOrPath) {
  // "Boot/Menu/Title" splits into the root name "Boot" and "Menu/Title", which is looked up below
  // that root.
  const size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  GameObject* found = nullptr;
  visitLoaded(false, [&](const GameObject& o) {
    if (slash == std::string_view::npos) {
      if (o.name_ == nameOrPath) found = const_cast<GameObject*>(&o);
    } else if (!o.transform_.parent() && o.name_ == first) {
      // The walk leaves out inactive objects, but this child is reached by path, so its own active
      // state is checked too.
      Transform* t = o.transform_.find(nameOrPath.substr(slash + 1));
      if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
    }
    // A root with the right name but no such child leaves found null, so a later root of that name
    // still gets its turn.
    return found != nullptr;
  });
  return Handle<GameObject>(found);
}

void GameObject::setActive(bool active) {
  World::get().setActive(*this, active);
}

bool GameObject::sceneLive() const {
  return scene_ && scene_->live;
}

Scene GameObject::scene() const {
  return scene_ ? scene_->value() : Scene();
}

bool GameObject::isTemplate() const {
  return scene_ && scene_->kind == detail::SceneData::Kind::Templates;
}

void GameObject::keepAcrossLoads() {
  World& world = World::get();
  world.moveRoot(*this, world.scenes.kept());
}

bool GameObject::attach(std::unique_ptr<Component> component, Component::Cloner cloner) {
  return World::get().attach(*this, std::move(component), cloner);
}

std::vector<Component*> GameObject::components() const {
  // The transform is a member outside components_, so it is put in by hand, first.
  std::vector<Component*> all{const_cast<Transform*>(&transform_)};
  for (const auto& c : components_) all.push_back(c.get());
  return all;
}

Handle<GameObject> instantiate(const GameObject& original, Transform* parent, bool keepWorld) {
  return Handle<GameObject>(World::get().instantiate(original, parent, keepWorld, nullptr));
}

}  // namespace engine
