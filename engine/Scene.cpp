/*
 * Forwards scene requests and queries to the world's scene list, which holds the state. A Scene
 * value carries just an id and a name, so its queries look the id up afresh on each call. Those
 * queries go through World::find() and cope with there being no world, while the manager's
 * functions use World::get() directly.
 */
#include "engine/Scene.h"

#include "engine/detail/World.h"

namespace engine {

using detail::World;

bool Scene::isLoaded() const {
  World* world = World::find();
  const detail::SceneData* scene = world ? world->scenes.byId(id_) : nullptr;
  // A templates scene found by its id still reads as not loaded.
  return scene && scene->kind != detail::SceneData::Kind::Templates;
}

std::vector<Handle<GameObject>> Scene::rootObjects() const {
  std::vector<Handle<GameObject>> roots;
  World* world = World::find();
  if (const detail::SceneData* scene = world ? world->scenes.byId(id_) : nullptr)
    for (GameObject* root : scene->roots) roots.emplace_back(root);
  return roots;
}

void SceneManager::registerScene(std::string name, Builder builder) {
  World::get().scenes.registerScene(std::move(name), std::move(builder));
}

std::vector<std::string> SceneManager::registeredNames() {
  return World::get().scenes.registeredNames();
}

bool SceneManager::loadScene(std::string_view name, LoadSceneMode mode) {
  return World::get().scenes.requestLoad(name, mode);
}

bool SceneManager::unloadScene(std::string_view name) {
  return World::get().scenes.requestUnload(name);
}

Scene SceneManager::activeScene() {
  return World::get().scenes.active().value();
}

int SceneManager::sceneCount() {
  return int(World::get().scenes.loaded().size());
}

Scene SceneManager::sceneAt(int index) {
  const auto& loaded = World::get().scenes.loaded();
  // With two scenes loaded, 0 and 1 give a scene, while -1 and 2 give an empty Scene, whose id 0
  // reads invalid.
  return index >= 0 && size_t(index) < loaded.size() ? loaded[size_t(index)]->value() : Scene();
}

Scene SceneManager::sceneByName(std::string_view name) {
  for (const auto& scene : World::get().scenes.loaded())
    if (scene->name == name) return scene->value();
  return Scene();
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
  return World::get().scenes.loadedEvent;
}

Event<Scene>& SceneManager::sceneUnloaded() {
  return World::get().scenes.unloadedEvent;
}

}  // namespace engine
