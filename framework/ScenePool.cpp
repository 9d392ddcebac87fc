#include "framework/ScenePool.h"

#include <stdexcept>
#include <utility>

#include "engine/Templates.h"
#include "engine/Threads.h"
#include "framework/SceneSingleton.h"

namespace vintor {

engine::Handle<ScenePool> ScenePool::instance() {
  engine::assertMainThread("ScenePool");
  if (!_instance) _instance = findOrCreateComponent<ScenePool>("ScenePool");
  return _instance;
}

void ScenePool::Awake() {
  _instance = engine::handleOf(*this);
  if (startupPoolMode == StartupPoolMode::AtCreation) CreateStartupPools();
}

void ScenePool::Start() {
  if (startupPoolMode == StartupPoolMode::AtStart) CreateStartupPools();
}

void ScenePool::CreateStartupPools() {
  engine::Handle<ScenePool> pool = instance();
  if (pool->startupPoolsCreated_) return;
  pool->startupPoolsCreated_ = true;
  const std::vector<StartupPool> pools = pool->startupPools;  // prewarming must not see edits
  for (const StartupPool& startup : pools) CreatePool(startup.templateObject, startup.size);
}

ScenePool::Pool* ScenePool::find(const Object& templateObject) {
  auto it = poolIndex_.find(templateObject.id());
  return it == poolIndex_.end() ? nullptr : &pooledObjects_[it->second];
}

ScenePool::Pool& ScenePool::registerTemplate(const Object& templateObject) {
  if (Pool* pool = find(templateObject)) return *pool;
  poolIndex_.emplace(templateObject.id(), pooledObjects_.size());
  return pooledObjects_.emplace_back(Pool{templateObject, {}});
}

void ScenePool::CreatePool(const Object& templateObject, int initialPoolSize) {
  if (!templateObject) return;
  engine::Handle<ScenePool> pool = instance();
  if (pool->find(templateObject)) return;  // an existing pool is neither grown nor shrunk
  Pool& entry = pool->registerTemplate(templateObject);
  if (initialPoolSize < 1) return;
  // Copies take the template's active flag: made from an inactive template they are idle
  // from birth, with no Awake or OnEnable until their first spawn.
  const bool wasActive = templateObject->activeSelf();
  templateObject->setActive(false);
  while (int(entry.idle.size()) < initialPoolSize) {
    Object copy = engine::instantiate(*templateObject, &pool->transform());
    if (!copy) break;  // logged by the engine
    copy->setName(templateObject->name() + std::to_string(entry.idle.size() + 1));
    entry.idle.push_back(copy);
  }
  templateObject->setActive(wasActive);
}

ScenePool::Object ScenePool::Spawn(const Object& templateObject, engine::Transform* parent, Vector3 position,
                                   Quaternion rotation, bool isWorld) {
  if (!templateObject) throw std::invalid_argument("ScenePool.Spawn: the template is absent");
  return instance()->spawn(templateObject, parent, position, rotation, isWorld);
}

ScenePool::Object ScenePool::Spawn(const Object& templateObject, Vector3 position, Quaternion rotation) {
  return Spawn(templateObject, nullptr, position, rotation);
}

ScenePool::Object ScenePool::Spawn(std::string_view templateName, std::string_view templatePath, engine::Transform* parent,
                                   Vector3 position, Quaternion rotation) {
  engine::Handle<ScenePool> pool = instance();
  for (const Pool& entry : pool->pooledObjects_)
    if (entry.templateObject && entry.templateObject->name() == templateName)
      return pool->spawn(entry.templateObject, parent, position, rotation, false);
  Object loaded = engine::loadTemplate(templatePath);
  if (!loaded)
    throw std::invalid_argument("ScenePool.Spawn: no template named \"" + std::string(templateName) + "\" is pooled and \"" +
                                std::string(templatePath) + "\" loads none");
  return pool->spawn(loaded, parent, position, rotation, false);
}

ScenePool::Object ScenePool::spawn(const Object& templateObject, engine::Transform* parent, Vector3 position,
                                   Quaternion rotation, bool isWorld) {
  Object copy;
  if (Pool* entry = find(templateObject)) {
    while (!entry->idle.empty() && !copy) {
      copy = entry->idle.front();
      entry->idle.pop_front();
    }
  }
  const bool reused = bool(copy);
  if (reused) {
    copy->transform().setParent(parent, false);
  } else {
    registerTemplate(templateObject);
    copy = engine::instantiate(*templateObject, parent);
    if (!copy) throw std::invalid_argument("ScenePool.Spawn: the template could not be copied");
  }
  if (isWorld) {
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
  } else {
    copy->transform().setLocalPosition(position);
    copy->transform().setLocalRotation(rotation);
  }
  if (reused) copy->setActive(true);
  spawnedObjects_.emplace(++lastSpawn_, Spawned{copy, templateObject});
  spawnedIndex_[copy.id()] = lastSpawn_;
  return copy;
}

void ScenePool::Recycle(const Object& copy) {
  instance()->recycle(copy);
}

void ScenePool::recycle(const Object& copy) {
  auto it = spawnedIndex_.find(copy.id());
  if (it == spawnedIndex_.end()) {
    engine::destroy(copy);
    return;
  }
  auto spawned = spawnedObjects_.find(it->second);
  Object templateObject = spawned->second.templateObject;
  spawnedObjects_.erase(spawned);
  spawnedIndex_.erase(it);
  // Even a copy destroyed meanwhile goes on the list, where the next spawn skips it.
  registerTemplate(templateObject).idle.push_back(copy);
  if (copy) {
    copy->transform().setParent(&transform(), false);
    copy->setActive(false);
  }
}

template <class Visit>
void ScenePool::forEachSpawned(const Object& templateObject, Visit visit) const {
  for (const auto& [order, spawned] : spawnedObjects_)
    if (spawned.templateObject.id() == templateObject.id()) visit(spawned.copy);
}

void ScenePool::RecycleAll(const Object& templateObject) {
  engine::Handle<ScenePool> pool = instance();
  std::vector<Object> copies;
  pool->forEachSpawned(templateObject, [&](const Object& copy) { copies.push_back(copy); });
  for (const Object& copy : copies) pool->recycle(copy);
}

void ScenePool::RecycleAll() {
  engine::Handle<ScenePool> pool = instance();
  std::vector<Object> copies;
  for (const auto& [order, spawned] : pool->spawnedObjects_) copies.push_back(spawned.copy);
  for (const Object& copy : copies) pool->recycle(copy);
}

bool ScenePool::IsSpawned(const Object& copy) {
  return instance()->spawnedIndex_.contains(copy.id());
}

ScenePool::Object ScenePool::GetTemplateForSpawnedObject(const Object& copy) {
  engine::Handle<ScenePool> pool = instance();
  auto it = pool->spawnedIndex_.find(copy.id());
  return it == pool->spawnedIndex_.end() ? Object{} : pool->spawnedObjects_.at(it->second).templateObject;
}

int ScenePool::CountPooled(const Object& templateObject) {
  return int(GetPooled(templateObject).size());
}

int ScenePool::CountSpawned(const Object& templateObject) {
  return int(GetSpawned(templateObject).size());
}

int ScenePool::CountAllPooled() {
  int count = 0;
  for (const Pool& entry : instance()->pooledObjects_)
    for (const Object& copy : entry.idle) count += copy ? 1 : 0;
  return count;
}

std::vector<ScenePool::Object>& ScenePool::GetPooled(const Object& templateObject, std::vector<Object>& list, bool appendList) {
  if (!appendList) list.clear();
  if (Pool* entry = instance()->find(templateObject))
    for (const Object& copy : entry->idle)
      if (copy) list.push_back(copy);
  return list;
}

std::vector<ScenePool::Object> ScenePool::GetPooled(const Object& templateObject) {
  std::vector<Object> list;
  return GetPooled(templateObject, list);
}

std::vector<ScenePool::Object>& ScenePool::GetSpawned(const Object& templateObject, std::vector<Object>& list, bool appendList) {
  if (!appendList) list.clear();
  instance()->forEachSpawned(templateObject, [&](const Object& copy) {
    if (copy) list.push_back(copy);
  });
  return list;
}

std::vector<ScenePool::Object> ScenePool::GetSpawned(const Object& templateObject) {
  std::vector<Object> list;
  return GetSpawned(templateObject, list);
}

void ScenePool::DestroyPooled(const Object& templateObject) {
  if (Pool* entry = instance()->find(templateObject)) {
    for (const Object& copy : entry->idle) engine::destroy(copy);
    entry->idle.clear();
  }
}

void ScenePool::DestroyAll(const Object& templateObject) {
  RecycleAll(templateObject);
  DestroyPooled(templateObject);
}

void ScenePool::ResetPool() {
  engine::assertMainThread("ScenePool");
  ScenePool* pool = _instance.get();
  if (!pool) return;
  for (const Pool& entry : pool->pooledObjects_)
    for (const Object& copy : entry.idle) engine::destroy(copy);
  pool->pooledObjects_.clear();
  pool->poolIndex_.clear();
  for (const auto& [order, spawned] : pool->spawnedObjects_) engine::destroy(spawned.copy);
  pool->spawnedObjects_.clear();
  pool->spawnedIndex_.clear();
}

}  // namespace vintor
