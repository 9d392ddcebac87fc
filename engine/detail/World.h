#pragma once
// Inside the engine: the state of one running engine and the object lifecycle that
// Component.h lists. Engine owns the one World; the public classes reach it through
// World::get().
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/detail/InputState.h"
#include "engine/detail/InvocationQueue.h"
#include "engine/detail/RoutineScheduler.h"
#include "engine/detail/SceneSet.h"

namespace engine::detail {

struct TimeState {
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double realtime = 0;  // real time since start-up at the start of this frame
  float timeScale = 1;           // in effect this frame
  float requestedTimeScale = 1;  // takes effect next frame
  float fixedDeltaTime = 0.02f;
  double fixedAccumulator = 0;
  bool inFixedStep = false;
  int64_t frameCount = 0;
  int64_t startMicros = 0;
};

struct TemplateEntry {
  TemplateBuilder build;
  Handle<GameObject> root;
};

class World {
 public:
  World();
  ~World();

  // The running engine's world; throws std::logic_error when no Engine runs.
  static World& get();
  static World* find() { return current_; }

  TimeState time;
  FramePhase phase = FramePhase::Idle;
  int callbackDepth = 0;  // > 0 while the engine is calling into game code
  int64_t failures = 0;
  RoutineScheduler routines{*this};
  InvocationQueue invocations{*this};
  SceneSet scenes{*this};
  std::map<std::string, TemplateEntry, std::less<>> templates;
  InputState input;
  struct StageCallback {
    Engine::StageId id;
    FrameStage stage;
    int order;
    std::shared_ptr<const std::function<void()>> run;  // shared with a stage running it
  };
  std::vector<StageCallback> stages;  // by order, then by adding
  Engine::StageId lastStageId = 0;
  // The callbacks of the stage running, as it began; kept for its capacity, so a frame's
  // stages allocate nothing.
  std::vector<StageCallback> dueStages;
  bool runningStage = false;

  // Runs game code: an exception is logged with `who` and `what`, and counted.
  template <class F>
  void guarded(const Object* who, const char* what, F&& run) {
    ++callbackDepth;
    try {
      run();
    } catch (const std::exception& e) {
      reportFailure(who, what, e.what());
    } catch (...) {
      reportFailure(who, what, "an exception that is not a std::exception");
    }
    --callbackDepth;
  }
  void reportFailure(const Object* who, const char* what, const char* message);
  static std::string describe(const Object& who);  // "Type on \"object\""

  // --- objects ---
  GameObject* createObject(std::string name, GameObject* parent, SceneData* scene);
  bool attach(GameObject& object, std::unique_ptr<Component> component, Component::Cloner cloner);
  void setActive(GameObject& object, bool active);
  void setEnabled(Behaviour& behaviour, bool enabled);
  void setParent(Transform& transform, Transform* parent, bool worldPositionStays);
  void setSiblingIndex(Transform& transform, int index);
  void moveRoot(GameObject& root, SceneData& scene);
  // Brings the active state below `top` in line and runs the callbacks it causes; `all` runs
  // them for every object below, changed or not (a scene going live).
  void refresh(GameObject& top, bool all = false);
  GameObject* instantiate(const GameObject& original, Transform* parent, bool keepWorld, SceneData* scene);

  void destroy(Object& object, double delaySeconds);
  void destroyImmediate(Object& object);
  void flushDestroyed();  // the deferred destroys, with their callbacks, and the freeing

  // --- frame walks ---
  void runDelayedDestroys();
  void runStarts();
  void runFixedUpdates();
  void runUpdates();
  void runLateUpdates();
  enum class ApplicationEvent { Focus, Pause, Quit, LowMemory };
  void send(ApplicationEvent event, bool value = false);

 private:
  static inline World* current_ = nullptr;

  void sync(Behaviour& behaviour);
  static void placeInWorld(Transform& transform, Vector3 position, Quaternion rotation, Vector3 scale);
  static void collectChanges(GameObject& object, bool state, bool all, std::vector<GameObject*>& order);
  void markDestroyed(GameObject& object);
  void finish(Behaviour& behaviour);  // OnDisable and OnDestroy of a destroyed behaviour
  void finishAndFree(std::vector<GameObject*> roots, std::vector<std::unique_ptr<Component>> components);
  void free(GameObject& root);
  void forget(Behaviour& behaviour);
  void registerBehaviour(Behaviour& behaviour);
  void compactBehaviours();
  void link(GameObject& object, Transform* parent, SceneData* scene, size_t index);
  void unlink(GameObject& object);
  template <class Call>
  void walk(const char* what, Call call);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // the update order; null where one was freed
  size_t holes_ = 0;
  std::vector<Behaviour*> waitingStart_;
  std::vector<GameObject*> doomedObjects_;
  std::vector<std::unique_ptr<Component>> doomedComponents_;
  struct DelayedDestroy {
    HandleId id;
    double due;
  };
  std::vector<DelayedDestroy> delayed_;
};

}  // namespace engine::detail
