/*
 * Hands work from any thread to the main thread through one locked static queue, from which Update
 * takes the front action each frame. Routines and delayed actions use that queue too, wrapped in
 * an action that starts them on the component; background actions bypass it for the engine's pool.
 * Initialize must come first.
 */
#include "framework/QBDispatcher.h"

#include <memory>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "framework/QBDebug.h"

namespace vintor {

namespace {
constexpr const char* kNotInitialized = "You need to call Initialize on the Main thread before using the Dispatcher";
}  // namespace

void QBDispatcher::Initialize() {
  engine::assertMainThread("QBDispatcher::Initialize");
  if (_initialized && _self) return;
  _initialized = true;
  engine::Handle<engine::GameObject> object = engine::GameObject::find("QBDispatcher");
  if (!object) object = engine::GameObject::create("QBDispatcher");
  engine::Handle<QBDispatcher> dispatcher = object->getComponent<QBDispatcher>();
  if (!dispatcher) dispatcher = object->addComponent<QBDispatcher>();
  object->keepAcrossLoads();
  _self = dispatcher;
  _instance = dispatcher.get();
}

void QBDispatcher::CheckInitialized() {
  if (_initialized) return;
  vintor::QBDebug::LogError(kNotInitialized);
  throw std::logic_error(kNotInitialized);
}

// The pointer is read once, so the value tested is the value returned even if OnDestroy clears it
// in between.
QBDispatcher& QBDispatcher::Instance() {
  CheckInitialized();
  QBDispatcher* dispatcher = _instance;
  if (!dispatcher) throw std::logic_error("The Dispatcher's object has been destroyed; Initialize makes a new one");
  return *dispatcher;
}

void QBDispatcher::ToMainThread(Action action) {
  CheckInitialized();
  std::lock_guard lock(_lock);
  _q.push_back(std::move(action));
}

void QBDispatcher::LaunchRoutine(engine::Routine routine) {
  // An action is copyable; the routine is not, so it travels in a shared box.
  auto box = std::make_shared<engine::Routine>(std::move(routine));
  ToMainThread([box] { Instance().startRoutine(std::move(*box), "QBDispatcher"); });
}

void QBDispatcher::ToMainThreadAfterDelay(int seconds, Action action) {
  LaunchRoutine(ExecuteDelayedEnumerator(seconds, std::move(action)));
}

// Both parameters are taken by value so that they live in the coroutine's frame across the wait;
// references could dangle by then.
engine::Routine QBDispatcher::ExecuteDelayedEnumerator(int seconds, Action action) {
  co_await engine::waitSeconds(seconds);
  if (action) action();
}

void QBDispatcher::ToBackgroundThread(Action action) {
  CheckInitialized();
  if (action) engine::threadPool().queue(std::move(action));
}

void QBDispatcher::Update() {
  if (_instance != this) return;  // a stray copy of the component takes nobody's turn
  Action action;
  {
    // The lock ends before the action runs: an action that calls ToMainThread would otherwise
    // block on the mutex its own thread holds.
    std::lock_guard lock(_lock);
    if (_q.empty()) return;
    action = std::move(_q.front());
    _q.pop_front();
  }
  if (action) action();
}

void QBDispatcher::OnDestroy() {
  if (_instance == this) _instance = nullptr;
  // The end of the run: what is still queued belongs to it, and the next run starts afresh.
  engine::Engine* running = engine::Engine::current();
  if (running && running->phase() == engine::FramePhase::Teardown) {
    // Swapped out so that the actions, and whatever they captured, are destroyed after the lock is
    // released. Outside teardown the queue and _initialized are left as they are, so other threads
    // can go on queueing until Initialize makes a new component.
    std::deque<Action> dropped;
    {
      std::lock_guard lock(_lock);
      dropped.swap(_q);
    }
    _initialized = false;
  }
}

}  // namespace vintor
