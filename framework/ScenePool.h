#pragma once
// Pools of reusable copies of template objects. A copy taken from the pool is spawned; one
// given back is recycled: parked inactive under the pool's own object and handed out again by
// the next spawn of its template, oldest first.
//
// Guarantees:
// - The pool is one scene component, reached by every (static) operation through instance():
//   found in the loaded scenes or made on first use on a new object "ScenePool". It is not
//   kept across scene loads: it goes with its scene, idle copies and all, and the next use
//   makes a fresh one.
// - CreatePool(t, n) registers t once and prewarms n inactive copies named after t with a
//   running number from 1 (Row1, Row2...); t's own active state is put back afterwards.
// - A spawn takes the oldest live idle copy (skipping copies destroyed meanwhile) and
//   activates it, else makes a new copy ("<name>(Clone)", with the template's active state).
//   The pool grows without bound. Position and rotation are local to the parent unless asked
//   for in world space; a reused copy keeps its own local scale.
// - Recycling a copy the pool did not hand out (or has taken back already) destroys it.
// - Counts and lists report live copies only.
// - A spawn of an absent template, or by a name and path that load nothing, throws
//   std::invalid_argument and changes nothing.
// The component forms take a component of a template (or copy) and give back the component of
// the same type on the result. Main thread only.
//
//   Handle<GameObject> row = ScenePool::Spawn(rowTemplate, &grid->transform());
//   ScenePool::Recycle(row);
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace vintor {

enum class StartupPoolMode : int32_t {
  AtCreation = 0,    // when the pool component is created
  AtStart = 1,       // at the pool component's first frame
  CallManually = 2,  // only through CreateStartupPools
};

// A template to prewarm, set on the pool by the scene that builds it.
struct StartupPool {
  int32_t size = 0;
  engine::Handle<engine::GameObject> templateObject;
};

// A template's name and resource path, as the spawn by name takes them.
struct PoolTemplateDetails {
  std::string templateName;
  std::string templatePath;
};

class ScenePool final : public engine::Behaviour {
 public:
  using Object = engine::Handle<engine::GameObject>;
  using Vector3 = engine::Vector3;
  using Quaternion = engine::Quaternion;
  template <class T>
  static constexpr bool kComponent = std::is_base_of_v<engine::Component, T>;

  // Read at creation and at the first frame; a scene builder sets them before either.
  StartupPoolMode startupPoolMode = StartupPoolMode::AtCreation;
  std::vector<StartupPool> startupPools;

  static engine::Handle<ScenePool> instance();

  static void CreateStartupPools();
  static void CreatePool(const Object& templateObject, int initialPoolSize = 0);

  static Object Spawn(const Object& templateObject, engine::Transform* parent = nullptr, Vector3 position = Vector3::zero(),
                      Quaternion rotation = Quaternion::identity(), bool isWorld = false);
  static Object Spawn(const Object& templateObject, Vector3 position, Quaternion rotation = Quaternion::identity());
  // The first registered template with exactly this name, else the template loaded from the
  // resources at the path (registered by the spawn, so later calls find it by name).
  static Object Spawn(std::string_view templateName, std::string_view templatePath, engine::Transform* parent = nullptr,
                      Vector3 position = Vector3::zero(), Quaternion rotation = Quaternion::identity());

  static void Recycle(const Object& copy);
  static void RecycleAll(const Object& templateObject);
  static void RecycleAll();

  static bool IsSpawned(const Object& copy);
  static Object GetTemplateForSpawnedObject(const Object& copy);
  static int CountPooled(const Object& templateObject);
  static int CountSpawned(const Object& templateObject);
  static int CountAllPooled();
  // The list, emptied first unless appendList, with the template's idle copies (oldest first)
  // or spawned copies (in spawn order) appended.
  static std::vector<Object>& GetPooled(const Object& templateObject, std::vector<Object>& list, bool appendList = false);
  static std::vector<Object> GetPooled(const Object& templateObject);
  static std::vector<Object>& GetSpawned(const Object& templateObject, std::vector<Object>& list, bool appendList = false);
  static std::vector<Object> GetSpawned(const Object& templateObject);

  // Destroys the template's idle copies; the template stays registered.
  static void DestroyPooled(const Object& templateObject);
  // Every copy of the template is gone: RecycleAll, then DestroyPooled.
  static void DestroyAll(const Object& templateObject);
  // Destroys every idle and spawned copy and unregisters every template.
  static void ResetPool();

  // --- the component forms ---
  template <class T>
    requires kComponent<T>
  static void CreatePool(const engine::Handle<T>& templateComponent, int initialPoolSize = 0) {
    CreatePool(objectOf(templateComponent), initialPoolSize);
  }
  template <class T>
    requires kComponent<T>
  static engine::Handle<T> Spawn(const engine::Handle<T>& templateComponent, engine::Transform* parent = nullptr,
                                 Vector3 position = Vector3::zero(), Quaternion rotation = Quaternion::identity()) {
    return componentOf<T>(Spawn(objectOf(templateComponent), parent, position, rotation));
  }
  template <class T>
    requires kComponent<T>
  static engine::Handle<T> Spawn(const engine::Handle<T>& templateComponent, Vector3 position,
                                 Quaternion rotation = Quaternion::identity()) {
    return componentOf<T>(Spawn(objectOf(templateComponent), position, rotation));
  }
  template <class T>
    requires kComponent<T>
  static engine::Handle<T> Spawn(std::string_view templateName, std::string_view templatePath, engine::Transform* parent = nullptr,
                                 Vector3 position = Vector3::zero(), Quaternion rotation = Quaternion::identity()) {
    return componentOf<T>(Spawn(templateName, templatePath, parent, position, rotation));
  }
  template <class T>
    requires kComponent<T>
  static void Recycle(const engine::Handle<T>& copyComponent) {
    Recycle(objectOf(copyComponent));
  }
  template <class T>
    requires kComponent<T>
  static void RecycleAll(const engine::Handle<T>& templateComponent) {
    RecycleAll(objectOf(templateComponent));
  }
  template <class T>
    requires kComponent<T>
  static int CountPooled(const engine::Handle<T>& templateComponent) {
    return CountPooled(objectOf(templateComponent));
  }
  template <class T>
    requires kComponent<T>
  static int CountSpawned(const engine::Handle<T>& templateComponent) {
    return CountSpawned(objectOf(templateComponent));
  }
  template <class T>
    requires kComponent<T>
  static std::vector<engine::Handle<T>>& GetPooled(const engine::Handle<T>& templateComponent,
                                                   std::vector<engine::Handle<T>>& list, bool appendList = false) {
    return componentsOf(GetPooled(objectOf(templateComponent)), list, appendList);
  }
  template <class T>
    requires kComponent<T>
  static std::vector<engine::Handle<T>> GetPooled(const engine::Handle<T>& templateComponent) {
    std::vector<engine::Handle<T>> list;
    return GetPooled(templateComponent, list);
  }
  template <class T>
    requires kComponent<T>
  static std::vector<engine::Handle<T>>& GetSpawned(const engine::Handle<T>& templateComponent,
                                                    std::vector<engine::Handle<T>>& list, bool appendList = false) {
    return componentsOf(GetSpawned(objectOf(templateComponent)), list, appendList);
  }
  template <class T>
    requires kComponent<T>
  static std::vector<engine::Handle<T>> GetSpawned(const engine::Handle<T>& templateComponent) {
    std::vector<engine::Handle<T>> list;
    return GetSpawned(templateComponent, list);
  }
  template <class T>
    requires kComponent<T>
  static void DestroyPooled(const engine::Handle<T>& templateComponent) {
    DestroyPooled(objectOf(templateComponent));
  }
  template <class T>
    requires kComponent<T>
  static void DestroyAll(const engine::Handle<T>& templateComponent) {
    DestroyAll(objectOf(templateComponent));
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  struct Pool {
    Object templateObject;
    std::deque<Object> idle;  // oldest first; may hold copies destroyed by other code
  };
  struct Spawned {
    Object copy;
    Object templateObject;
  };

  template <class T>
  static Object objectOf(const engine::Handle<T>& component) {
    T* c = component.get();
    return c ? engine::handleOf(c->gameObject()) : Object{};
  }
  template <class T>
  static engine::Handle<T> componentOf(const Object& object) {
    return object ? object->getComponent<T>() : engine::Handle<T>{};
  }
  template <class T>
  static std::vector<engine::Handle<T>>& componentsOf(const std::vector<Object>& objects, std::vector<engine::Handle<T>>& list,
                                                      bool appendList) {
    if (!appendList) list.clear();
    for (const Object& o : objects) list.push_back(componentOf<T>(o));
    return list;
  }

  Pool* find(const Object& templateObject);
  Pool& registerTemplate(const Object& templateObject);
  Object spawn(const Object& templateObject, engine::Transform* parent, Vector3 position, Quaternion rotation, bool isWorld);
  void recycle(const Object& copy);
  template <class Visit>
  void forEachSpawned(const Object& templateObject, Visit visit) const;

  static inline engine::Handle<ScenePool> _instance;

  std::vector<Pool> pooledObjects_;                         // in registration order
  std::unordered_map<engine::HandleId, size_t> poolIndex_;  // template → its place there
  std::map<uint64_t, Spawned> spawnedObjects_;              // by spawn order
  std::unordered_map<engine::HandleId, uint64_t> spawnedIndex_;
  uint64_t lastSpawn_ = 0;
  bool startupPoolsCreated_ = false;
};

}  // namespace vintor
