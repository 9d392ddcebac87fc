/*
 * Hands out the job runner, finding or making one whenever the cached handle is empty; quitting
 * clears the handle. Each call also initialises the dispatcher.
 */
#include "framework/JobManager.h"

#include "engine/Threads.h"
#include "framework/QBDispatcher.h"
#include "framework/SceneSingleton.h"

namespace vintor {

engine::Handle<JobManager> JobManager::Instance() {
  engine::assertMainThread("JobManager::Instance");
  if (!_Instance) {
    _Instance = findOrCreateComponent<JobManager>("JobManager");
    _Instance->gameObject().keepAcrossLoads();
  }
  QBDispatcher::Initialize();
  return _Instance;
}

void JobManager::OnApplicationQuit() {
  _Instance = nullptr;
}

}  // namespace vintor
