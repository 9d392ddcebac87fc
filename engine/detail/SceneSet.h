#pragma once
// Inside the engine: the scenes of one world, their builders and the loads waiting for the
// end of the frame (the rules are in Scene.h).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"

namespace engine::detail {

class World;

struct SceneData {
  enum class Kind : uint8_t { Loaded, Kept, Templates };
  uint32_t id = 0;
  std::string name;
  Kind kind = Kind::Loaded;
  bool live = false;  // callbacks run for its objects: loaded and built, or the kept scene
  std::vector<GameObject*> roots;
  Scene value() const;
};

class SceneSet {
 public:
  explicit SceneSet(World& world);

  // Where a new root goes: the scene being built, else the active scene.
  SceneData& target() { return building_ ? *building_ : *active_; }
  SceneData& active() { return *active_; }
  SceneData& kept() { return kept_; }
  SceneData& templates() { return templates_; }
  const std::vector<std::unique_ptr<SceneData>>& loaded() const { return loaded_; }
  const SceneData* byId(uint32_t id) const;

  void registerScene(std::string name, SceneManager::Builder builder);
  std::vector<std::string> registeredNames() const;
  bool requestLoad(std::string_view name, LoadSceneMode mode);
  bool requestUnload(std::string_view name);
  void applyPending();  // end of frame
  void teardown();      // every object of every scene goes, with callbacks

  Event<Scene, LoadSceneMode> loadedEvent;
  Event<Scene> unloadedEvent;

 private:
  struct Request {
    bool load;
    std::string name;
    LoadSceneMode mode;
  };
  void load(const std::string& name, LoadSceneMode mode);
  void unload(SceneData& scene);
  void destroyRoots(SceneData& scene);
  SceneData* loadedByName(std::string_view name);
  std::unique_ptr<SceneData> make(std::string name, SceneData::Kind kind);

  World& world_;
  std::map<std::string, SceneManager::Builder, std::less<>> builders_;
  std::vector<std::unique_ptr<SceneData>> loaded_;  // load order
  SceneData kept_;
  SceneData templates_;
  SceneData* active_ = nullptr;
  SceneData* building_ = nullptr;
  std::vector<Request> pending_;
  uint32_t lastId_ = 0;
};

}  // namespace engine::detail
