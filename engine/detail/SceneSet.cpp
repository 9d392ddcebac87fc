/*
 * Keeps the scenes of one world and carries out the requests to load and unload them. Requests are
 * checked when made but only queued; applyPending later takes the whole queue and runs load or
 * unload for each. A load points building_ at the new scene while its builder runs, so target()
 * sends new roots there, and callbacks start once the scene is live. Outside the swap inside load,
 * active_ points into loaded_, which is why the last loaded scene cannot be unloaded.
 */
#include "engine/detail/SceneSet.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/detail/World.h"

namespace engine::detail {

Scene SceneData::value() const {
  return Scene(id, name);
}

SceneSet::SceneSet(World& world) : world_(world) {
  // Ids count up from 1: kept gets 1, templates 2, the start scene 3. The templates scene stays
  // not live, so World::refresh runs no callbacks for it.
  kept_.id = ++lastId_;
  kept_.name = "KeptAcrossLoads";
  kept_.kind = SceneData::Kind::Kept;
  kept_.live = true;
  templates_.id = ++lastId_;
  templates_.name = "Templates";
  templates_.kind = SceneData::Kind::Templates;
  loaded_.push_back(make(SceneManager::kStartScene, SceneData::Kind::Loaded));
  loaded_.back()->live = true;
  active_ = loaded_.back().get();
}

std::unique_ptr<SceneData> SceneSet::make(std::string name, SceneData::Kind kind) {
  auto scene = std::make_unique<SceneData>();
  scene->id = ++lastId_;
  scene->name = std::move(name);
  scene->kind = kind;
  return scene;
}

const SceneData* SceneSet::byId(uint32_t id) const {
  for (const auto& scene : loaded_)
    if (scene->id == id) return scene.get();
  if (id == kept_.id) return &kept_;
  if (id == templates_.id) return &templates_;
  return nullptr;
}

SceneData* SceneSet::loadedByName(std::string_view name) {
  for (const auto& scene : loaded_)
    if (scene->name == name) return scene.get();
  return nullptr;
}

std::vector<std::string> SceneSet::registeredNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

void SceneSet::registerScene(std::string name, SceneManager::Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneSet::requestLoad(std::string_view name, LoadSceneMode mode) {
  if (!builders_.contains(name)) {
    logError("no scene named \"" + std::string(name) + "\" is registered; nothing was loaded");
    return false;
  }
  // This drops queued unloads and additive loads too; requests made after it still queue up and
  // run after it.
  if (mode == LoadSceneMode::Single) pending_.clear();  // it replaces everything anyway: the last one wins
  pending_.push_back({true, std::string(name), mode});
  return true;
}

bool SceneSet::requestUnload(std::string_view name) {
  if (!loadedByName(name)) {
    logError("no scene named \"" + std::string(name) + "\" is loaded; nothing was unloaded");
    return false;
  }
  // This counts scenes loaded now, not queued unloads. With A and B loaded, requests to unload
  // both pass here, and applyPending skips the second.
  if (loaded_.size() == 1) {
    logError("scene \"" + std::string(name) + "\" is the only one loaded; load another instead of unloading it");
    return false;
  }
  pending_.push_back({false, std::string(name), LoadSceneMode::Single});
  return true;
}

void SceneSet::applyPending() {
  // Requests made while these are applied (in Awake, in handlers) wait for the next frame.
  for (const Request& request : std::exchange(pending_, {})) {
    if (request.load) {
      load(request.name, request.mode);
    } else if (SceneData* scene = loadedByName(request.name); scene && loaded_.size() > 1) {
      unload(*scene);
    }
  }
}

void SceneSet::destroyRoots(SceneData& scene) {
  // OnDestroy may make new roots in the scene it is leaving: go round until none are left.
  while (!scene.roots.empty()) {
    // Walks a copy, because destroy unlinks each root from scene.roots at once.
    for (GameObject* root : std::vector<GameObject*>(scene.roots)) world_.destroy(*root, 0);
    world_.flushDestroyed();
  }
}

void SceneSet::load(const std::string& name, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    // Objects go while their scenes still exist and active_ is valid, since OnDestroy may still
    // ask for either. Kept objects live in kept_ and are not touched.
    for (auto& scene : loaded_) destroyRoots(*scene);
    std::vector<Scene> gone;
    // Copies of id and name, because the SceneData is freed before the handlers run.
    for (auto& scene : loaded_) gone.push_back(scene->value());
    auto replaced = std::exchange(loaded_, {});
    active_ = nullptr;
    building_ = nullptr;
    auto fresh = make(name, SceneData::Kind::Loaded);
    active_ = fresh.get();
    loaded_.push_back(std::move(fresh));
    replaced.clear();
    for (const Scene& scene : gone)
      for (auto& handler : unloadedEvent.handlers()) world_.guarded(nullptr, "a sceneUnloaded handler", [&] { handler(scene); });
  } else {
    loaded_.push_back(make(name, SceneData::Kind::Loaded));
  }
  SceneData& scene = *loaded_.back();
  // Even in an additive load, where active_ stays as it was, the builder's roots land in this
  // scene.
  building_ = &scene;
  const std::string what = "the builder of scene \"" + name + "\"";
  SceneManager::Builder build = builders_.at(name);  // a copy: it may register scenes itself
  world_.guarded(nullptr, what.c_str(), [&] { build(); });
  // Reached even when the builder throws, since guarded catches; whatever it had made by then
  // still goes live.
  building_ = nullptr;
  // Awake and OnEnable of the whole scene, then the event; Start waits for the next frame.
  scene.live = true;
  // A copy, since Awake may add or remove roots. Destroyed ones are not freed before the next
  // flush, so asking them is valid.
  for (GameObject* root : std::vector<GameObject*>(scene.roots))
    if (!root->destroyed()) world_.refresh(*root, true);
  for (auto& handler : loadedEvent.handlers())
    world_.guarded(nullptr, "a sceneLoaded handler", [&] { handler(scene.value(), mode); });
}

void SceneSet::unload(SceneData& scene) {
  destroyRoots(scene);
  const Scene gone = scene.value();
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == &scene; });
  // Must be compared before the erase, which frees `scene`. With A, B and C loaded and A active,
  // unloading A makes B active, the oldest left.
  const bool wasActive = active_ == &scene;
  loaded_.erase(it);
  if (wasActive) active_ = loaded_.front().get();
  for (auto& handler : unloadedEvent.handlers()) world_.guarded(nullptr, "a sceneUnloaded handler", [&] { handler(gone); });
}

void SceneSet::teardown() {
  for (auto& scene : loaded_) destroyRoots(*scene);
  destroyRoots(kept_);
  destroyRoots(templates_);
  // Last, so that loads requested by OnDestroy are dropped as well.
  pending_.clear();
}

}  // namespace engine::detail
