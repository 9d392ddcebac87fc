#pragma once
// Scenes: named builders that fill a scene with objects, loaded single or additive.
//
// Guarantees:
// - A load or unload asked for in frame N is applied at the end of frame N, after its deferred
//   destroys (Engine.h, phase 12). A single load then: destroys every object not kept across
//   loads (OnDisable, OnDestroy), raises sceneUnloaded for each scene it replaced, builds the
//   new scene, runs Awake and OnEnable of all its objects (tree order, Component.h), raises
//   sceneLoaded(scene, Single); Start of its behaviours runs in frame N+1 before any Update.
//   An additive load builds the new scene beside the others, without destroying anything.
//   An unload destroys that scene's objects, then raises sceneUnloaded.
// - Of several single loads asked for in one frame, the last wins. Requests made while one is
//   being applied (in Awake, in a loaded handler) wait for the next frame.
// - Loading a name nobody registered, or unloading one that is not loaded, is a logged error
//   that changes nothing (the call returns false).
// - Objects made outside a builder go to the active scene: the last scene loaded single, or
//   the empty "Untitled" scene the engine starts with.
// Main thread only.
//
//   SceneManager::registerScene("Lobby", [] { GameObject::create("Lobby")->addComponent<LobbyScreen>(); });
//   SceneManager::loadScene("Lobby");
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {

class GameObject;
namespace detail {
struct SceneData;
}

enum class LoadSceneMode { Single, Additive };

// A scene as a value: stays comparable and keeps its name after it is unloaded.
class Scene {
 public:
  Scene() = default;
  bool isValid() const { return id_ != 0; }
  const std::string& name() const { return name_; }
  bool isLoaded() const;
  std::vector<Handle<GameObject>> rootObjects() const;
  bool operator==(const Scene& other) const { return id_ == other.id_; }

 private:
  friend struct detail::SceneData;
  Scene(uint32_t id, std::string name) : id_(id), name_(std::move(name)) {}
  uint32_t id_ = 0;
  std::string name_;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  // The empty scene the engine starts with, before anything is loaded.
  static constexpr const char* kStartScene = "Untitled";

  // A later registration under the same name replaces the builder.
  static void registerScene(std::string name, Builder builder);
  // Every name a builder is registered under, in name order.
  static std::vector<std::string> registeredNames();
  static bool loadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static bool unloadScene(std::string_view name);

  static Scene activeScene();
  static int sceneCount();  // loaded scenes, not counting kept objects
  static Scene sceneAt(int index);
  static Scene sceneByName(std::string_view name);  // the first loaded one, or an invalid scene

  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();
};

}  // namespace engine
